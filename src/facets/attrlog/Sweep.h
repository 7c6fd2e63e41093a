#pragma once

// The receiving side of a resynchronisation: the begin marker marks every member, what the peer
// sends again loses its mark, and the end marker deletes the rest. An entry bears the mark itself;
// a child bears it on its adapter, as it may be on several streams. What the adapter knows of the
// marks (`MarkState`) spares a marker the walk of the members where it would change nothing.

#include <facets/attrlog/ChildAdapters.h>
#include <facets/attrlog/Gates.h>
#include <facets/attrlog/MarkState.h>
#include <zix/core/ScopeExit.h>
#include <zix/core/SnapshotIterator.h>

namespace Facet {

/// Makes a change that the adapter does not send back to its peer.
void applyWithoutEcho(Adapter& adapter, auto change) {
  Zix::ScopeExit const done([&] { adapter.zix_bitSet().clear(Flags::applyingInbound); });
  adapter.zix_bitSet().set(Flags::applyingInbound);
  change();
}

/// Null for a child that the peer does not know, or knows only as an argument.
template <class A>
Zix::Ptr<Adapter> announcedAdapter(Adapter const& parent, typename A::Element const& child) {
  Zix::Ptr<Adapter> adapter = childAdapter<A>(parent, &child);
  return adapter && adapter->standing() == Adapter::Standing::child ? adapter : nullptr;
}

template <class A>
void markStale(Adapter const& parent, typename A::Element const& child) {
  if (auto const adapter = announcedAdapter<A>(parent, child)) {
    adapter->zix_bitSet().set(Flags::staleChild);
  }
}

template <class A>
void mark(Adapter const& adapter, typename A::Field::Node& member) {
  if constexpr (A::kind == Kind::Children) {
    markStale<A>(adapter, member);
  } else {
    member.zixMarkedForDeletionIs(true);
  }
}

/// Calls `visit` with the state of each adapter of the entity that has one for row `A`, on any
/// stream: an entry bears its mark itself, so what one stream does to it the others see.
template <class A>
void forEachMarkState(typename A::Owner const& owner, auto visit) {
  for (Zix::SnapshotIterator reactor(owner); reactor; ++reactor) {
    Adapter* const each = Zix::streamAdapterOf(*reactor);
    if (!each || !each->type()->derivesFrom(A::Owner::_fwkType())) continue;
    if (MarkState<A>* const marks = knownMarksOf<A>(*each)) visit(*marks);
  }
}

template <class A>
void markAll(Adapter& adapter, typename A::Owner& owner) {
  if constexpr (A::kind == Kind::Child) {
    forEachChild<A>(owner, [&](auto const& child) { markStale<A>(adapter, child); });
  } else if constexpr (isCollection(A::kind)) {
    auto& members = A::field(owner);
    marksOf<A>(adapter).begin(
        members,
        [&] {
          for (auto& member : members) mark<A>(adapter, member);
        },
        [&](typename A::Key const& key) {
          if (auto* const member = members.find(key)) mark<A>(adapter, *member);
        });
    if constexpr (A::kind != Kind::Children) {
      forEachMarkState<A>(owner, [](MarkState<A>& marks) { marks.markedElsewhere(); });
    }
  }
}

template <class A>
bool isMarked(Adapter const& parent, typename A::Field::Node const& member) {
  if constexpr (A::kind == Kind::Children) {
    auto const adapter = announcedAdapter<A>(parent, member);
    return !adapter || adapter->zix_bitSet().any(Flags::staleChild);
  } else {
    return member.zixMarkedForDeletion();
  }
}

/// Listeners may change the collection meanwhile, so a pass that saw a change is followed by
/// another. A collection in which nothing can be marked is not walked.
template <class A>
void sweep(Adapter& adapter, typename A::Owner& owner) {
  auto const& members = A::field(owner);
  if (!marksOf<A>(adapter).mayHoldMarks(members)) return;
  marksOf<A>(adapter).forget();
  for (unsigned pass = 0; pass < Zix::NboAttrLog::Limits::maxSweepPasses; ++pass) {
    std::uint32_t const before = members.changeCount();
    for (auto at = members.begin(); at; ++at) {
      if (!isMarked<A>(adapter, *at)) continue;
      // Off the stream, no child has an adapter, and all seem marked.
      if (adapter.hasLeftStream()) return;
      typename A::Key const key = at.key();
      applyWithoutEcho(adapter, [&] { A::del(owner, key); });
    }
    if (members.changeCount() == before) return marksOf<A>(adapter).swept(members);
  }
  Zix::throwInternalException("a listener keeps putting back what the peer has deleted");
}

/// Takes a marker for row `A`. No marker deletes a single child.
template <class A>
void transact(Adapter& adapter, Adapter::AttrTransactionType type) {
  if (!adapter.zixNotifierEntity()) return;
  Zix::Ptr const owner = &ownerOf<A>(adapter);
  if (type == Adapter::AttrTransactionType::begin) markAll<A>(adapter, *owner);
  if constexpr (isCollection(A::kind)) {
    if (type == Adapter::AttrTransactionType::end) sweep<A>(adapter, *owner);
  }
}

}  // namespace Facet
