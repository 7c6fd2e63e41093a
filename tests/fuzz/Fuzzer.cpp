// Hostile bytes for an endpoint, and hostile texts for the descriptors. Any exception that is not
// caught here ends the process, and so is a finding.

#include <fuzz/AllTypes.h>
#include <fuzz/Subject.h>

#include <cstdlib>
#include <iostream>
#include <span>
#include <string>
#include <string_view>

namespace {

using Support::describe;

// Aborts instead of throwing, so that no handler around a call can take a broken promise for an
// error of the stream.
void require(bool holds, char const* promise) {
  if (holds) return;
  std::cerr << "broken promise: " << promise << '\n';
  std::abort();
}

std::string describe(Support::SampleTrees const& trees) {
  return describe(*trees.config) + describe(*trees.status);
}

void feedEndpoint(Fuzz::Mode mode, std::span<std::byte const> bytes) {
  static std::string const untouched = describe(Support::SampleTrees());
  Fuzz::Subject subject(mode);
  Support::Endpoint& endpoint = subject.endpoint;
  try {
    // Either one byte at a time or all in one call. Without bytes the step is 0, but then the loop
    // does not run, so it cannot spin in place.
    std::size_t const step = mode.readsBytewise() ? 1 : bytes.size();
    for (; !bytes.empty(); bytes = bytes.subspan(step)) endpoint.receive(bytes.first(step));
    for (unsigned flushes = 0; endpoint.owes(); ++flushes) {
      require(flushes < 10000, "the stream goes quiet");
      endpoint.consume(endpoint.output().size());
      endpoint.flush();
    }
    endpoint.endOfInput();
  } catch (Zix::StreamException const& error) {
    require(endpoint.failure() && !error.reason().empty(), "the owner is told why it has stopped");
    require(!error.reason().view().starts_with("std::"), "only our own exceptions stop it");
  }
  require(describe(subject.readOnly) == untouched, "a read-only tree never changes");
  // Whatever the bytes have left behind can be read.
  describe(subject.writable);
  describe(subject.attached);
}

void feedDescriptors(Zix::String8 const& text) {
  static Support::SampleTrees const trees;
  // Taken before any text is read and kept for the whole process, as the trees are, so it serves
  // as the reference for every input.
  static std::string const untouched = describe(trees);
  Zix::Dir::root()->entityIs(trees.config);
  Zix::Dir::root()->entityIs(trees.status);

  for (Zix::ZixType const* type : Fuzz::allTypes()) {
    Zix::Ptr<Zix::GenericIf> read;
    try {
      read = type->genericIf(text, false);
    } catch (Zix::Exception const&) {
      continue;
    }
    Zix::String8 const form = read->strRep();
    // The input may spell a value in another way than the form that comes out, so the form is
    // compared with its own second reading and not with the input.
    require(type->genericIf(form, false)->strRep() == form, "a text form reads back as itself");
  }
  require(describe(trees) == untouched, "reading a text changes nothing");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  // Without a first byte there is no mode, and `size - 1` below would wrap.
  if (size == 0) return 0;
  // Bit 0x80 sends the rest to the descriptors. Without it the byte sets up the endpoint: 0x14,
  // for example, gives a buffer of 256 bytes and bytewise reading.
  if (Fuzz::Mode const mode{data[0]}; mode.isText()) {
    feedDescriptors(std::string_view(reinterpret_cast<char const*>(data + 1), size - 1));
  } else {
    feedEndpoint(mode, std::as_bytes(std::span(data + 1, size - 1)));
  }
  return 0;
}
