#include <ucd9012/model/Schema.h>

#include <sim/Check.h>
#include <sim/Trace.h>
#include <sim/Twins.h>

namespace Sim {

using Facet::Kind;

Ptr<Zix::Entity> Twins::twinOf(Zix::Entity const* entity) const {
  auto const ours = entity ? entity->zixNboAttrLogSa(here_.out()) : nullptr;
  auto const* const theirs = ours ? there_.out()->demuxer()->reactor(ours->entityId()) : nullptr;
  return theirs ? theirs->zixNotifierEntity() : nullptr;
}

void Twins::compare(Ptr<Zix::Entity> const& root) {
  using namespace Model;
  Ptr<Zix::Entity> const twin = twinOf(root.get());
  check(twin && twin->fwkType() == root->fwkType(), "every root arrives");
  Facet::List<Config, Status, ControllerConfig, ControllerStatus, Fru::Gpo,
              EntityMib::Sensor>::forEach([&]<class X>() {
    compareMembers<X>(Zix::ptrCast<X>(root).get(), Zix::ptrCast<X>(twin).get());
  });
}

template <class X>
void Twins::compareMembers(X const* ours, X const* theirs) {
  check(!ours == !theirs && twinOf(ours) == theirs, "both ends have the same children");
  if (!ours) return;
  if (isTracing) trace("compare", ours, theirs, ours->fullName());
  check(ours->name() == theirs->name(), "twins have one name");
  members.emplace_back(ours, theirs);
  Facet::AllRows<X>::forEach([&]<class A>() { compareRow<A>(*ours, *theirs); });
}

template <class A>
void Twins::compareRow(typename A::Owner const& ours, typename A::Owner const& theirs) {
  auto const compareValues = [&](typename A::Value const& one, typename A::Value const& other) {
    if constexpr (ownsChildren(A::kind)) {
      compareMembers(one.get(), other.get());
    } else if constexpr (holdsEntities(A::kind)) {
      compareTargets(one.get(), other.get());
    } else if constexpr (Zix::isPtr<typename A::Value>) {
      compareArguments(one.get(), other.get());
    } else {
      check(one == other, "twins have the same values");
    }
  };
  if constexpr (isCollection(A::kind)) {
    for (auto at = A::field(ours).begin(); at; ++at) {
      compareValues(A::get(ours, at.key()), A::get(theirs, at.key()));
    }
    for (auto at = A::field(theirs).begin(); at; ++at) {
      check(A::field(ours).find(at.key()), "a replica has no member of its own");
    }
    check(holdsEntities(A::kind) || A::field(ours).size() == A::field(theirs).size(),
          "a replica lacks no member");
  } else {
    compareValues(A::get(ours), A::get(theirs));
  }
}

void Twins::compareArguments(Zix::Entity const* ours, Zix::Entity const* theirs) {
  check(!ours == !theirs, "twins are built alike");
  if (!ours) return;
  check(ours->fwkType() == theirs->fwkType() && ours->name() == theirs->name(),
        "twins are built alike");
  arguments.emplace_back(ours, theirs);
  if (auto const* const descriptor = dynamic_cast<SmbusQuil::QuilDesc const*>(ours)) {
    auto const& copy = dynamic_cast<SmbusQuil::QuilDesc const&>(*theirs);
    compareArguments(descriptor->device().get(), copy.device().get());
  }
}

void Twins::compareTargets(Zix::Entity const* ours, Zix::Entity const* theirs) const {
  Ptr<Zix::Entity> const twin = twinOf(ours);
  check((ours && !twin) || twin == theirs, "only a reference without a target's id waits");
}

}  // namespace Sim
