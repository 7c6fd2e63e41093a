#pragma once

#include <support/Trees.h>
#include <ucd9012/model/Schema.h>
#include <zix/types/GenericList.h>
#include <zix/types/ZixType.h>

#include <sim/Census.h>

#include <variant>
#include <vector>

namespace Fuzz {

/// The descriptors of the framework and of both model libraries. The first byte of an input says
/// which of them reads the rest.
inline std::vector<Zix::ZixType*> const& allTypes() {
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

/// Puts both sample trees where a path finds them, and returns all their entities.
inline Sim::Entities mountSampleTrees() {
  Support::SampleTrees const trees;
  Sim::Entities entities;
  for (Zix::Ptr<Zix::Entity> const& root : Sim::Entities{trees.config, trees.status}) {
    Zix::Dir::root()->entityIs(root);
    for (Sim::Member const& member : Sim::Census(root).members) {
      std::visit([&](auto const& each) { entities.emplace_back(each); }, member);
    }
  }
  return entities;
}

}  // namespace Fuzz
