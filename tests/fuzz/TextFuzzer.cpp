// Hostile texts for every descriptor. Any exception that is not caught here ends the process, and
// so is a finding.

#include <fuzz/TextSubject.h>
#include <sim/Check.h>

#include <cstdint>
#include <string_view>

namespace {

using Sim::check;

void feed(Zix::ZixType const& type, Zix::String8 const& text) {
  Zix::Ptr<Zix::GenericIf> read;
  try {
    read = type.genericIf(text, false);
  } catch (Zix::Exception const&) {
    // A refused text is a normal outcome, and only exceptions of other types get past this
    // function.
    return;
  }
  Zix::String8 const form = read->strRep();
  check(type.genericIf(form, false)->strRep() == form, "a text form reads back as itself");
}

// The sum may wrap, which does no harm, as it is only compared for equality with an earlier sum
// over the same entities.
std::uint32_t changesOf(Sim::Entities const& entities) {
  std::uint32_t changes = 0;
  for (auto const& entity : entities) changes += entity->modificationCount();
  return changes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  // Both statics are set up before the first text is read, and in this order, as the count runs
  // over the mounted entities. Holding them here keeps them alive between inputs.
  static Sim::Entities const entities = Fuzz::mountSampleTrees();
  static std::uint32_t const changes = changesOf(entities);
  if (size == 0) return 0;
  auto const& types = Fuzz::allTypes();
  feed(*types[data[0] % types.size()],
       std::string_view(reinterpret_cast<char const*>(data + 1), size - 1));
  check(changesOf(entities) == changes, "reading a text changes nothing");
  return 0;
}
