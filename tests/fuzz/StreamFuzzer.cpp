// Hostile bytes for an endpoint. Any exception that is not caught here ends the process, and so is
// a finding.

#include <fuzz/StreamSubject.h>
#include <sim/Check.h>

#include <array>
#include <span>
#include <string>

namespace {

using namespace Fuzz;
using Sim::check;

constexpr std::size_t lessThanAHeader = 23;

/// How the subject describes its tree before any input.
std::string const& untouched(Mode mode) {
  static std::array<std::string, 256> descriptions;
  std::string& description = descriptions[mode.byte];
  if (description.empty()) description = Subject(mode).describe();
  return description;
}

void feed(Support::Endpoint& endpoint, std::span<std::byte const> bytes, std::size_t portion) try {
  for (; bytes.size() > portion; bytes = bytes.subspan(portion)) {
    endpoint.receive(bytes.first(portion));
  }
  endpoint.receive(bytes);
  for (unsigned flushes = 0; endpoint.owes(); ++flushes) {
    check(flushes < 10000, "the stream goes quiet");
    endpoint.consume(endpoint.output().size());
    endpoint.flush();
  }
  endpoint.endOfInput();
} catch (Zix::StreamException const& error) {
  check(endpoint.failure() && !error.reason().empty(), "the owner is told why it has stopped");
  check(!error.reason().view().starts_with("std::"), "only our own exceptions stop it");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  if (size == 0) return 0;
  Mode const mode{data[0]};
  auto const bytes = std::as_bytes(std::span(data + 1, size - 1));
  Subject subject(mode);
  feed(subject.endpoint, bytes, mode.has(Mode::piecemeal) ? lessThanAHeader : bytes.size());
  // Whatever the bytes have left behind can be read.
  std::string const left = subject.describe();
  check(mode.role() != Role::readOnly || left == untouched(mode), "a read-only tree never changes");
  return 0;
}
