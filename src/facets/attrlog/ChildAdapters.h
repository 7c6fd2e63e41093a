#pragma once

// Every child has an adapter of its own on its parent's stream. The parent keeps no list of them:
// they are found through the children.

#include <facets/attrlog/Gates.h>
#include <facets/attrlog/MarkState.h>
#include <facets/attrlog/Records.h>
#include <zix/attrlog/Holders.h>
#include <zix/core/ScopeExit.h>
#include <zix/core/Strep.h>

#include <cstdint>

namespace Facet {

inline constexpr std::uint32_t notHandedDownByHandlers =
    Flags::neverHandedDown | Flags::handedDownByDescriptors | Flags::applyingInbound |
    Flags::staleChild | Flags::muted;

inline Flags flagsForChild(Adapter const& parent, std::uint32_t withheld) noexcept {
  return parent.zix_bitSet().word() & Flags::notificationBitMask() & ~withheld;
}

template <class A>
using ChildAdapter = Zix::Ptr<typename A::Element::ZixNboAttrLogSa>;

/// The child's adapter on the parent's stream. One of another class counts as none.
template <class A>
Zix::Ptr<Adapter> childAdapter(Adapter const& parent, typename A::Element const* child) {
  Zix::Ptr<Adapter> found = child ? child->zixNboAttrLogSa(parent.nboAttrLogOut()) : nullptr;
  return found && found->type() == A::Element::_fwkType() ? found : nullptr;
}

template <class A>
ChildAdapter<A> typedAdapter(Zix::Ptr<Adapter> const& adapter) noexcept {
  return static_cast<typename ChildAdapter<A>::element_type*>(adapter.get());
}

/// Whether there is more to `child` than its constructor arguments say. `newX` counts no change.
template <class C>
bool holdsValues(C const& child) noexcept {
  return child.modificationCount() != 0 ||
         Filter<AllRows<C>, isCollection>::any([&]<class A>() { return !A::field(child).empty(); });
}

/// Finds or makes the child's adapter, and writes the record that has the peer make the child.
template <class A>
Zix::Ptr<Adapter> announce(Adapter& parent, Flags flags, typename A::Value const& child,
                           unsigned number, Zix::PtrInterface* entry) {
  if (!child) Zix::throwRangeException("there is no child to announce");
  if (!parent.isStreamOpen()) Zix::throwInternalException("an announcement needs an open stream");
  Zix::Ptr<Adapter> adapter = childAdapter<A>(parent, child.get());
  bool const isNew = !adapter;
  // Announced, the child has no mark on this stream.
  if constexpr (A::kind == Kind::Children) {
    MarkState<A>* const marks = knownMarksOf<A>(parent);
    if (marks && parent.zixNotifierEntity()) {
      marks->unmarked(A::field(ownerOf<A>(parent)), child->fwkKey());
    }
  }
  if (isNew) {
    adapter = A::Element::_fwkType()->newStreamAdapter(flags, *child, number,
                                                       parent.nboAttrLogOut(), entry);
  } else if (adapter->standing() != Adapter::Standing::child) {
    Zix::throwRangeException(toText(child) + " went out on its own before its tree was offered");
  } else {
    adapter->zix_bitSet().notificationFlagsIs(flags);
    if (flags.any(Flags::childAnnounced)) return adapter;
  }

  // An adapter whose announcement is abandoned must not stay, or it would pass for announced.
  bool isUnannounced = isNew;
  Zix::ScopeExit const undo([&] {
    if (isUnannounced) adapter->doRemountSelf(nullptr);
  });
  adapter->zixOnInit();
  MsgHeader const header{.entityId = parent.entityId(),
                         .attributeId = A::id,
                         .recordCode = Zix::NboAttrLog::childInstantiationCode};
  writeWithArguments(parent, header, *child, [&](Zix::Ptr<Out> const& out) {
    putArguments(out, *child);
    out << adapter->entityId();
  });
  isUnannounced = false;
  Zix::NboAttrLog::noteArguments(*adapter);
  // The peer holds what this end makes in the peer's tree, and may later offer it as its own root.
  if (parent.channelPhase() != Zix::MsgChannel::Phase::own) child->zixIsReplicaIs(true);

  // Until the parent has been sent whole, the peer may still hold an older child under this key.
  bool const mayBeStale = parent.flowOut() && parent.flowOut()->isInFullPass();
  if (isNew && (mayBeStale || holdsValues(*child))) adapter->doThis();
  return adapter;
}

/// Gives a child that the peer's record has made, or named again, the id with which the record
/// ends. In a tree of the peer's, it is a replica.
inline void bindChild(Adapter& parent, Zix::Entity& child) {
  if (parent.hasLeftStream()) return;
  Zix::Ptr<Out> const& out = parent.nboAttrLogOut();
  Zix::EntityId const id = out->reverseLog()->nextEntityId();
  Zix::Ptr<Adapter> const adapter = child.zixNboAttrLogSaIs(
      flagsForChild(parent, notHandedDownByHandlers), 1, out, parent.constrainerEntry());
  adapter->doEntityIdIs(id);
  Zix::NboAttrLog::noteArguments(*adapter);
  if (parent.channelPhase() != Zix::MsgChannel::Phase::own) child.zixIsReplicaIs(true);
}

/// Whether the flush sends row `A` as part of the whole entity, and not for a deferred
/// notification.
template <class A>
bool isFlushedWhole(Adapter const& parent) noexcept {
  auto* const flow = flowOf<A>(parent);
  if (!flow || !parent.isFlushing()) return false;
  return isCollection(A::kind) ? !flow->bits().template bit<A>() : flow->isInFullPass();
}

/// The road of a single child, or with a key of a member. `child` is null if there is none.
template <class A>
bool sendChild(Adapter& parent, typename A::Value const& child, auto const&... key) {
  auto const announceChild = [&] {
    Zix::Ptr<Adapter> const adapter =
        announce<A>(parent, flagsForChild(parent, notHandedDownByHandlers), child, 1,
                    parent.constrainerEntry());
    parent.doFixChildFlags(*adapter);
    if (parent.syncMode() == Adapter::SyncMode::resynchronising || isFlushedWhole<A>(parent)) {
      adapter->doThis();
    }
  };
  auto const write = [&] {
    if (child) return writeOrWait<A>(parent, announceChild, key...);
    writeValues(parent, -A::id, key...);
    return true;
  };
  auto const echo = [&] {
    if (child) bindChild(parent, *child);
  };
  return sendThroughGates<A>(parent, write, echo, key...);
}

/// Takes the child's adapter, and all below it, off the stream. Nothing is written. Off the
/// stream, the child counts as marked, so what was known of the marks no longer holds.
template <class A>
Zix::Ptr<Adapter> withdraw(Adapter const& parent, typename A::Element const* child) {
  Zix::Ptr<Adapter> adapter = childAdapter<A>(parent, child);
  if (adapter && adapter->standing() == Adapter::Standing::child) adapter->doRemountSelf(nullptr);
  if constexpr (A::kind == Kind::Children) {
    if (MarkState<A>* const marks = knownMarksOf<A>(parent)) marks->forget();
  }
  return adapter;
}

template <class X>
void withdrawChildren(Adapter const& parent) {
  Zix::Ptr const entity = static_cast<X const*>(parent.zixNotifierEntity());
  if (!entity) return;
  Filter<AllRows<X>, ownsChildren>::forEach([&]<class A>() {
    forEachChild<A>(*entity, [&](auto const& child) { withdraw<A>(parent, &child); });
  });
}

}  // namespace Facet
