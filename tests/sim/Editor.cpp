/*
 * Makes random edits to a tree of entities, within the rights granted, and can disturb it further
 * from inside its own notifications. `change` keeps or chooses a focus and a row, then hands that
 * row to the function for its kind: value, child or collection. Children made there come back
 * through `welcome`, which may remember them for later arguments, focus on them and start a nested
 * change. Listeners attached by `listen` call `replaceEntries` before they report. `change` and
 * `rewriteEntries` do nothing until there is a root, the editor is ready and some right is held.
 */
#include <zix/core/SnapshotIterator.h>

#include <sim/Editor.h>
#include <sim/Trace.h>

#include <algorithm>
#include <concepts>
#include <utility>

namespace Sim {
namespace {

using Facet::Kind;

// The kind is tested in an outer `if constexpr` because `A::Field::Link` need not exist for other
// kinds; joined by `&&`, the name would still have to compile for them.
template <class A>
constexpr bool isOrderedValues() {
  if constexpr (A::kind == Kind::Values) {
    return std::same_as<typename A::Field::Link, Zix::RbTreeLink>;
  } else {
    return false;
  }
}

template <class X>
struct ListenerCore : X::Notifiee {
  template <class A>
  void handle(auto const&... key) {
    // Only a notification with exactly one key names an entry that could be replaced. The reaction
    // below runs in either case, and after the replacement.
    if constexpr (isOrderedValues<A>() && sizeof...(key) == 1) {
      auto* const owner = dynamic_cast<typename A::Owner*>(this->zixNotifierEntity());
      if (owner) editor->replaceEntries<A>(*owner, key...);
    }
    reaction();
  }
  // Not owned, so the editor has to outlive each listener that can still be notified.
  Editor* editor = nullptr;
  std::function<void()> reaction;
};

/// Calls `visit<A>(owner)` for each collection of the root.
void forEachCollection(Ptr<Zix::Entity> const& root, auto visit) {
  // The root is tried as each of the two types, so a null root, or one of another type, gets no
  // visits.
  Facet::List<Model::Config, Model::Status>::forEach([&]<class X>() {
    if (Ptr<X> const owner = Zix::ptrCast<X>(root)) {
      Facet::OwnRows<X>::forEach([&]<class A>() { visit.template operator()<A>(*owner); });
    }
  });
}

/// As is an argument that the peer has introduced, even if it was once a member of our tree.
bool isReadOnly(Zix::Entity const& entity) {
  for (Zix::SnapshotIterator reactor(entity); reactor; ++reactor) {
    Zix::StreamAdapter const* const adapter = Zix::streamAdapterOf(*reactor);
    if (adapter && adapter->zix_bitSet().any(Zix::Zix_BitSet::readOnlyProxy)) return true;
  }
  return false;
}

// Asks for the attribute id and not for a null parent, since `dropDanglingReferences` counts on
// entities that have a nonzero id and yet no parent.
bool isLone(Ptr<Zix::Entity> const& controller) {
  return controller && controller->parentAttrId() == 0;
}

}  // namespace

void Editor::change() {
  if (!root || !isReady || !rights.any()) return;
  if (!focus_ || random_.oneIn(2)) focusIs(choose());
  // The row is kept one time in three, so that successive changes can hit the same attribute while
  // the focus stays.
  if (!random_.oneIn(3)) row_ = random_.next();
  // The lambda takes its pointer by value: `welcome` can move the focus in the middle of a change,
  // and the copy keeps this entity alive until the change is done.
  std::visit(
      [&](auto entity) {
        if (!isReadOnly(*entity)) changeRow(*entity);
      },
      *focus_);
}

void Editor::focusIs(Member const& member) {
  // Released last: a listener may hear it go, and change the focus again.
  auto const former = std::exchange(focus_, member);
}

Member Editor::choose() {
  if (random_.oneIn(12)) {
    if (auto const descriptor = inventor_.recall<SmbusQuil::QuilDesc>()) return descriptor;
  }
  Ptr<Zix::Entity> top = root;
  if (random_.oneIn(6)) {
    Ptr<Zix::Entity> controller = inventor_.recall<Model::ControllerConfig>();
    if (!controller) controller = inventor_.recall<Model::ControllerStatus>();
    // A controller that sits in a tree is passed over, and the census then starts from the root as
    // usual.
    if (isLone(controller)) top = controller;
  }
  Census const census(top);
  Member const member = random_.oneIn(5) ? census.members.front() : random_.among(census.members);
  std::visit([&](auto const& entity) { remember(entity); }, member);
  return member;
}

/// Not the children of a lone controller: it could be offered after one had gone as an argument.
void Editor::remember(Ptr<Zix::Entity> const& entity) {
  Ptr<Zix::Entity> const parent = entity->parent();
  if (!isLone(Zix::ptrCast<Model::ControllerConfig>(parent))) inventor_.remember(entity);
}

template <class X>
void Editor::changeRow(X& entity) {
  using Rows = Facet::ChangingRows<X>;
  Rows::any([&]<class A>() {
    // The remainder fits whatever `row_` holds to the rows of this type: with 3 rows, 7 selects
    // index 1. Only the row whose index matches goes on to the code below.
    if (row_ % Rows::size != Rows::template indexOf<A>()) return false;
    if (isTracing) trace("  change", &entity, entity.fullName(), A::name);
    if (!rights.cover<A>()) {
      announceAgain<A>(entity);
    } else if constexpr (isCollection(A::kind)) {
      changeCollection<A>(entity);
    } else if constexpr (A::kind == Kind::Child) {
      changeChild<A>(entity);
    } else {
      changeValue<A>(entity);
    }
    return true;
  });
}

/// That writes nothing but the child's arguments, so any writer may, unless they are attributes.
template <class A>
void Editor::announceAgain(typename A::Owner& owner) {
  if constexpr (A::kind == Kind::Children) {
    if (Facet::Filter<Facet::Constructor<typename A::Element>, Facet::canChange>::size != 0) return;
    for (auto at = A::field(owner).begin(); at; ++at) A::notify(owner, at.key());
  }
}

template <class A>
void Editor::changeValue(typename A::Owner& owner) {
  auto value = inventor_.value<typename A::Value>();
  if constexpr (Facet::Enumeration<typename A::Value>) {
    // One time in eight the value is an arbitrary number cast to the enumeration, so it may match
    // no enumerator.
    if (random_.oneIn(8)) value = static_cast<typename A::Value>(random_.next());
  }
  A::set(owner, value);
}

template <class A>
void Editor::changeChild(typename A::Owner& owner) {
  auto const make = [&](auto const&... arguments) {
    if (random_.oneIn(8)) A::make(owner, arguments...);  // not stored, and so not to be sent
    welcome(A::set(owner, arguments...));
  };
  // The deletion and the creation below are drawn separately: 3 times in 8 an existing child is
  // replaced without being deleted first, and 1 time in 8 it is only deleted.
  if (random_.oneIn(2)) A::del(owner);
  auto arguments = inventor_.arguments<typename A::Element>();
  if (!rights.usedKeys) std::get<0>(arguments) = inventor_.freshKey<Zix::Name>();
  if (!random_.oneIn(4)) std::apply(make, arguments);
}

template <class A>
void Editor::changeCollection(typename A::Owner& owner) {
  auto const key = inventor_.key<typename A::Key>();
  // Of 16 ways, 0 empties the collection, 1 only notifies, and 2 to 4 delete the key. For
  // children, 5 to 9 delete the key and then add, while 10 to 15 add with the old child still in
  // place. For references and values, 5 to 7 make and notify in two steps, and 8 to 15 use `set`.
  unsigned const way = random_.below(16);
  trace("    key", Zix::valueToStrep(key), "way", way);
  if (way == 0) {
    for (auto at = A::field(owner).begin(); at; ++at) A::del(owner, at);
  } else if (way == 1) {
    A::notify(owner, key);
  } else if (way < 5) {
    A::del(owner, key);
  } else if constexpr (A::kind == Kind::Children) {
    if (way < 10) A::del(owner, key);
    addChild<A>(owner, rights.usedKeys ? key : inventor_.freshKey<typename A::Key>());
  } else if constexpr (A::kind == Kind::References) {
    auto const target = inventor_.entity<typename A::Element>();
    if (way >= 8) return A::set(owner, target);
    A::make(owner, target);
    A::notify(owner, target->name());
  } else {
    auto const value = inventor_.value<typename A::Value>();
    if (way >= 8) return A::set(owner, key, value);
    A::make(owner, key, value);
    A::notify(owner, key);
  }
}

template <class A>
void Editor::addChild(typename A::Owner& owner, typename A::Key const& key) {
  using C = typename A::Element;
  auto arguments = inventor_.arguments<C>();
  std::get<0>(arguments) = key;
  // A child built from the same entities as the one before is the hardest to tell from it.
  if (Ptr<C> const model = random_.oneIn(2) ? inventor_.recall<C>() : nullptr) {
    // Copies from the model each argument that can't change, except the key, so the new child
    // differs from it at most in its key and its changeable attributes.
    Facet::Constructor<C>::forEach([&]<class P>() {
      if constexpr (!canChange(P::kind) && !std::same_as<P, Facet::KeyArgument<C>>) {
        Facet::argument<C, P>(arguments) = P::get(*model);
      }
    });
  }
  if (random_.oneIn(4)) {
    // `welcome` runs before the notification, so a nested change may already have altered the
    // child, or the collection, when the key is announced.
    welcome(std::apply([&](auto const&... each) { return A::make(owner, each...); }, arguments));
    return A::notify(owner, key);
  }
  try {
    welcome(std::apply([&](auto const&... each) { return A::set(owner, each...); }, arguments));
  } catch (Zix::NameInUseException const&) {
    trace("    refused");
  }
}

template <class C>
void Editor::welcome(Ptr<C> const& child) {
  trace("    child", child.get());
  if (random_.oneIn(2)) remember(child);
  if (random_.oneIn(2)) return;
  focusIs(child);
  // One child in four gets here. The nested `change` keeps the new focus half the time, so about
  // one in eight is itself picked for a change at once.
  if (random_.oneIn(2)) change();
}

template <class X>
constexpr bool holdsEntries =
    std::same_as<X, Model::ControllerConfig> || std::same_as<X, Model::Ucd9012DiagConfig>;

// Needs a root; both callers check for one first.
std::vector<Member> Editor::ownersOfEntries() const {
  std::vector<Member> owners;
  for (Member const& member : Census(root).members) {
    std::visit(
        [&]<class X>(Ptr<X> const&) {
          if constexpr (holdsEntries<X>) owners.push_back(member);
        },
        member);
  }
  return owners;
}

void Editor::rewriteEntries() {
  if (!root || !isReady || !rights.any()) return;
  std::vector<Member> const owners = ownersOfEntries();
  if (owners.empty()) return;
  std::visit(
      [&]<class X>(Ptr<X> const& owner) {
        if constexpr (holdsEntries<X>) {
          Facet::ChangingRows<X>::forEach([&]<class A>() {
            if constexpr (isOrderedValues<A>()) {
              auto const& members = A::field(*owner);
              // An empty collection has to be skipped, because the random deletion below needs a
              // member to land on.
              if (!rights.cover<A>() || members.size() == 0) return;
              trace("  rewrite", owner->fullName(), A::name);
              for (auto at = members.begin(); at; ++at) {
                A::set(*owner, at.key(), inventor_.value<typename A::Value>());
              }
              auto at = members.begin();
              // With 3 members this takes 0 to 2 steps, so `at` still stands on a member when it
              // is deleted.
              for (unsigned steps = random_.below(members.size()); steps != 0; --steps) ++at;
              A::del(*owner, at);
            }
          });
        }
      },
      random_.among(owners));
}

void Editor::listen(std::function<void()> const& reaction, bool toEntries) {
  if (!root) return;
  auto const attach = [&]<class X>(Ptr<X> const& entity) {
    auto const listener = Zix::make<Facet::Handlers<X, ListenerCore<X>>>();
    // The editor and the reaction are set before the listener is registered, since `handle` uses
    // both without checking them.
    listener->editor = this;
    listener->reaction = reaction;
    listener->isWeakReferenceIs(true);
    listener->notifierIs(entity);
    listener->isRegisteredNotifieeIs(true);
    listeners_.push_back(listener);
  };
  if (toEntries) {
    for (Member const& owner : ownersOfEntries()) std::visit(attach, owner);
    return;
  }
  std::visit(attach, focus_ && random_.oneIn(2) ? *focus_ : choose());
}

/// New entries in place of members, with what they held: the one heard of, and often another. That
/// changes nothing that is sent, but markers that are under way must treat them as the members they
/// replace. So only members that every other end holds as well are replaced: if the end that sends
/// the markers lets go of one later, a record or the markers that follow say so.
template <class A>
void Editor::replaceEntries(typename A::Owner& owner, typename A::Key const& heard) {
  if (replacements == 0 || !twinsOf) return;
  Entities const twins = twinsOf(owner);
  // Without this, `isEverywhere` would hold for every key, as `all_of` is true of an empty range.
  if (twins.empty()) return;
  // Spent even if no entry qualifies below, so this counts attempts and bounds them.
  --replacements;
  auto const isEverywhere = [&](typename A::Key const& key) {
    return std::ranges::all_of(twins, [&](Ptr<Zix::Entity> const& twin) {
      auto const other = Zix::ptrCast<typename A::Owner>(twin);
      return other && A::field(*other).find(key);
    });
  };
  // Most of all one that the source has let go of, and whose deletion is still on its way.
  auto const origin = originOf ? Zix::ptrCast<typename A::Owner>(originOf(owner)) : nullptr;
  std::vector<typename A::Key> doomed;
  auto const& members = A::field(owner);
  // Without an origin the loop does not run, `doomed` stays empty, and the second key can only be
  // a random member.
  for (auto at = members.begin(); at && origin; ++at) {
    if (!A::field(*origin).find(at.key()) && isEverywhere(at.key())) doomed.push_back(at.key());
  }
  std::vector<typename A::Key> keys{heard};
  if (!doomed.empty() && random_.oneIn(2)) {
    keys.push_back(random_.among(doomed));
  } else if (members.size() != 0 && !random_.oneIn(3)) {
    auto at = members.begin();
    for (unsigned steps = random_.below(members.size()); steps != 0; --steps) ++at;
    keys.push_back(at.key());
  }
  for (auto const& key : keys) {
    auto const* const member = members.find(key);
    // The key heard of may have been announced because its entry was deleted, and then there is
    // nothing to replace.
    if (!member || !isEverywhere(key)) continue;
    trace("    replace", Zix::valueToStrep(key));
    // The value is copied first, because the entry it is read from is the one being replaced.
    A::make(owner, key, typename A::Value(member->value()));
  }
}

void Editor::dropDanglingReferences() {
  forEachCollection(root, [&]<class A>(auto& owner) {
    if constexpr (A::kind == Kind::References) {
      for (auto at = A::field(owner).begin(); at && rights.cover<A>(); ++at) {
        // A nonzero attribute id with no parent marks a target that was a member and has been
        // removed. Targets with id 0 never had such a place here and are kept.
        if (at->value()->parentAttrId() != 0 && !at->value()->parent()) A::del(owner, at);
      }
    }
  });
}

void Editor::clear() {
  // Listeners go first, so that the deletions below do not set off their reactions or
  // replacements. The root stays, as do collections that the rights do not cover.
  listeners_.clear();
  focus_.reset();
  inventor_.forgetAll();
  forEachCollection(root, [&]<class A>(auto& owner) {
    for (auto at = A::field(owner).begin(); at && rights.cover<A>(); ++at) A::del(owner, at);
  });
}

}  // namespace Sim
