/*
 * Walks a tree from its root and sorts what it meets into members, targets of references and
 * arguments. `add` calls itself for each child, so a parent comes before all below it and the root
 * is the first member. Targets and arguments are listed but their own attributes are not walked.
 */
#include <ucd9012/model/Schema.h>

#include <sim/Census.h>

namespace Sim {
namespace {

using Facet::Kind;

void addTarget(Census& census, Ptr<Zix::Entity> const& target) {
  // A target that several references name is listed once for each of them.
  if (target && target->parentAttrId() == 0) census.targets.push_back(target);
}

void addArgument(Census& census, Zix::Entity const* argument) {
  if (!argument) return;
  census.arguments.emplace_back(const_cast<Zix::Entity*>(argument));
  // A descriptor may itself be built on a device, so the chain is followed to its end, with each
  // argument ahead of what it was built on.
  if (auto const* const descriptor = dynamic_cast<SmbusQuil::QuilDesc const*>(argument)) {
    addArgument(census, descriptor->device().get());
  }
}

template <class X>
void add(Census& census, X* entity) {
  if (!entity) return;
  census.members.emplace_back(Ptr(entity));
  Facet::AllRows<X>::forEach([&]<class A>() {
    auto const& field = A::field(*entity);
    if constexpr (A::kind == Kind::Child) {
      add(census, field.get());
    } else if constexpr (A::kind == Kind::Children) {
      for (auto& child : field) add(census, &child);
    } else if constexpr (A::kind == Kind::Reference) {
      addTarget(census, field);
    } else if constexpr (A::kind == Kind::References) {
      for (auto const& entry : field) addTarget(census, entry.value());
    } else if constexpr (Zix::isPtr<typename A::Value>) {
      addArgument(census, field.get());
    }
  });
}

}  // namespace

Census::Census(Ptr<Zix::Entity> const& root) {
  // A cast to a type that the root does not have gives null, which `add` ignores, so the root can
  // be tried as each type in turn.
  add(*this, Zix::ptrCast<Model::Config>(root).get());
  add(*this, Zix::ptrCast<Model::Status>(root).get());
  add(*this, Zix::ptrCast<Model::ControllerConfig>(root).get());
  add(*this, Zix::ptrCast<Model::ControllerStatus>(root).get());
  if (root && !root->parent()) addArgument(*this, Zix::ptrCast<Hardware::QuilDesc>(root).get());
}

}  // namespace Sim
