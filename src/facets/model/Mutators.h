#pragma once

// What the mutators of each kind of attribute do. `A` is a row.
//
// Two rules hold throughout. What a mutator lets go of is released only after the reactors have
// been told, as its destructor may call back. And a handler may drop the last reference to the
// owner, so nothing touches the owner after a notification without holding it.

#include <facets/model/Schema.h>
#include <facets/model/TextForm.h>
#include <zix/core/MapEntry.h>
#include <zix/core/SnapshotIterator.h>

#include <cstddef>
#include <tuple>
#include <typeinfo>
#include <utility>

namespace Facet {

template <class A>
void notify(typename A::Owner const& owner, auto const&... key) {
  using Owner = typename A::Owner;
  Zix::notifyReactors(owner, A::id, [&](Zix::Entity::NotifieeConst& reactor) {
    // The list also holds reactors that know only a base of the type, if only `Zix::Entity`.
    std::type_info const* const family = reactor.zixFamily();
    if (isDerived<Owner> ? family != &typeid(Owner) : family == nullptr) return;
    A::tell(static_cast<typename Owner::NotifieeConst&>(reactor), key...);
  });
}

/// A scalar, a text or a reference.
template <class A>
void assign(typename A::Owner& owner, typename A::Value value) {
  if (A::field(owner) == value) return;
  std::swap(A::field(owner), value);
  owner.zixCountChange();
  notify<A>(owner);
}

// Value and reference collections

template <class A>
void refuseNull(typename A::Value const& target) {
  if (target) return;
  Zix::String8 const name = A::name;
  Zix::throwRangeException("null _" + name + " parameter to mutator for " +
                           fullNameOf<typename A::Owner> + "::" + name + " not allowed\"");
}

/// `newX(key, value)` or `newX(target)`.
template <class A>
auto newEntry(typename A::Owner& owner, auto const&... with) {
  if constexpr (A::kind == Kind::References) refuseNull<A>(with...);
  auto entry = Zix::make<typename A::Field::Node>(with...);
  A::field(owner).insert(*entry);
  return entry;
}

template <class A>
void assignMember(typename A::Owner& owner, typename A::Key key, typename A::Value value) {
  if (auto* const entry = A::field(owner).find(key)) {
    if (entry->value() == value) return;
    value = entry->zixExchange(std::move(value));
  } else if constexpr (A::kind == Kind::References) {
    A::make(owner, value);
  } else {
    A::make(owner, key, value);
  }
  owner.zixCountChange();
  A::notify(owner, key);
}

template <class A>
void assignTarget(typename A::Owner& owner, typename A::Value const& target) {
  refuseNull<A>(target);
  assignMember<A>(owner, target->name(), target);
}

// Children

/// Calls `differs<P>(given, held)` for the first argument that cannot change and that `child` was
/// not built from, and says whether there is one. The arguments before the `from`th are taken as
/// equal and are not read.
template <class C, std::size_t from = 0>
bool findDifference(C const& child, auto const& arguments, auto differs) {
  return Constructor<C>::any([&]<class P>() {
    if constexpr (!canChange(P::kind) && Constructor<C>::template indexOf<P>() >= from) {
      auto const& given = argument<C, P>(arguments);
      if (auto const& held = P::get(child); !(held == given)) {
        differs.template operator()<P>(given, held);
        return true;
      }
    }
    return false;
  });
}

template <class C>
bool isBuiltFrom(C const& child, auto const& arguments) {
  return !findDifference(child, arguments, []<class P>(auto const&, auto const&) {});
}

/// `newX(arguments)`. A single child gets its links, but is not stored.
template <class A>
typename A::Value newChild(typename A::Owner& owner, auto const&... arguments) {
  auto child = Zix::make<typename A::Element>(arguments...);
  child->parentAttrIdIs(A::id);
  typename A::Value displaced;
  if constexpr (A::kind == Kind::Children) displaced = A::field(owner).insert(*child);
  child->parentIs(&owner);
  if (displaced) displaced->parentIs(nullptr);
  return child;
}

/// Holds a member against the arguments of a repeated creation. Those that are attributes that can
/// change are written to it. The member was found by its key, the first argument, so only the
/// further ones are compared, each read once; the key is not read again.
template <class C>
void reinstantiate(C& child, auto const& arguments) {
  findDifference<C, 1>(child, arguments, [&]<class P>(auto const& given, auto const& held) {
    Zix::throwNameInUseException("Reinstantiating the entity with name " + toText(child.name()) +
                                 " where constructor parameter attribute _" + P::name +
                                 " has a different value of " + toText(given) +
                                 " than the current value of " + toText(held) + " not allowed");
  });
  Constructor<C>::forEach([&]<class P>() {
    if constexpr (canChange(P::kind)) P::set(child, argument<C, P>(arguments));
  });
}

/// `xIs(arguments)` of a collection of children.
template <class A>
typename A::Value instantiateMember(typename A::Owner& owner, typename A::Key const& key,
                                    auto const&... more) {
  typename A::Value child = A::field(owner).find(key);
  if (child) {
    Zix::Ptr const held = Zix::keepAlive(owner);
    reinstantiate(*child, std::tie(key, more...));
    owner.zixCountChange();
  } else {
    child = A::make(owner, key, more...);
    owner.zixCountChange();
    A::notify(owner, key);
  }
  return child;
}

/// `xIs(arguments)` of a single child.
template <class A>
typename A::Value instantiate(typename A::Owner& owner, auto const&... arguments) {
  typename A::Value former = A::field(owner);
  if (former && isBuiltFrom(*former, std::tie(arguments...))) {
    owner.zixCountChange();
    return former;
  }
  typename A::Value child = A::make(owner, arguments...);
  A::field(owner) = child;
  if (former) {
    owner.zixCountChange();
    former->parentIs(nullptr);
  }
  owner.zixCountChange();
  notify<A>(owner);
  return child;
}

// Deletion

/// `xDel()` of a single child.
template <class A>
typename A::Value erase(typename A::Owner& owner) {
  typename A::Value child = std::exchange(A::field(owner), nullptr);
  if (!child) return child;
  owner.zixCountChange();
  child->parentIs(nullptr);
  notify<A>(owner);
  return child;
}

template <class A>
typename A::Value erase(typename A::Owner& owner, typename A::Key const& key) {
  auto const member = A::field(owner).remove(key);
  if (!member) return {};
  owner.zixCountChange();
  if constexpr (A::kind == Kind::Children) member->parentIs(nullptr);
  A::notify(owner, key);
  return Zix::memberValue<typename A::Element>(member.get());
}

template <class A>
typename A::Value erase(typename A::Owner& owner, typename A::Field::Iterator const& at) {
  return at ? erase<A>(owner, at.key()) : typename A::Value();
}

template <class A>
void eraseAll(typename A::Owner& owner) {
  Zix::Ptr const held = Zix::keepAlive(owner);
  for (auto at = A::field(owner).begin(); at; ++at) A::del(owner, at);
}

/// The destructor's work: reactors hear the children go, in attribute order, and then nothing more.
template <class X>
void tearDown(X& owner) {
  OwnRows<X>::forEach([&]<class A>() {
    if constexpr (A::kind == Kind::Child) A::del(owner);
    if constexpr (A::kind == Kind::Children) eraseAll<A>(owner);
  });
  owner.zixCutLinks();
}

}  // namespace Facet
