/*
 * Builds one table with a descriptor for each basic framework type and for each type that the two
 * schema macros list, so that a caller can try a text on all of them in turn. The table is made at
 * the first call and shared by every later one, so its order stays the same throughout a run.
 */
#pragma once

#include <ucd9012/model/Schema.h>
#include <zix/types/GenericList.h>
#include <zix/types/ZixType.h>

#include <vector>

namespace Fuzz {

/// The descriptors of the framework and of both model libraries.
inline std::vector<Zix::ZixType*> const& allTypes() {
// The two lists expand this once per type. The comma belongs to the expansion, so the entries need
// no separator between them, and the one left over at the end is legal in a braced list.
#define FUZZ_DESCRIPTOR(Sort, Scope, Name) Facet::typeOf<Scope::Name>(),
  using Zix::typeOf;
  static std::vector<Zix::ZixType*> const types{typeOf<bool>(),
                                                typeOf<std::uint8_t>(),
                                                typeOf<std::uint16_t>(),
                                                typeOf<std::uint32_t>(),
                                                typeOf<double>(),
                                                typeOf<Zix::String8>(),
                                                typeOf<Zix::Name>(),
                                                typeOf<Zix::GenericIf::List>(),
                                                typeOf<Zix::PtrInterface>(),
                                                typeOf<Zix::Entity>(),
                                                IMPORTED_TYPES(FUZZ_DESCRIPTOR)
                                                    UCD9012_TYPES(FUZZ_DESCRIPTOR)};
#undef FUZZ_DESCRIPTOR
  return types;
}

}  // namespace Fuzz
