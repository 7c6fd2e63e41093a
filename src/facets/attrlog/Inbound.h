#pragma once

// A received record is applied through the entity's own mutator, so every other reactor hears of it
// as of any change. The receiving adapter's handler finds `applyingInbound` set, and sends nothing.

#include <facets/attrlog/Encoding.h>
#include <facets/attrlog/InboundRecord.h>
#include <facets/attrlog/Sweep.h>
#include <facets/attrlog/SyncMode.h>
#include <facets/model/Mutators.h>

#include <limits>
#include <tuple>

namespace Facet {

/// Stores a member, which a resynchronisation in progress is then to keep.
template <class A>
void applyMember(typename A::Owner& owner, typename A::Key const& key, auto const&... with) {
  auto const& members = A::field(owner);
  auto const* const held = members.find(key);
  bool const wasMarked = held && held->zixMarkedForDeletion();
  std::uint32_t const before = members.insertionCount();
  A::set(owner, with...);
  auto* const entry = members.find(key);
  if (entry) entry->zixMarkedForDeletionIs(false);
  // No member has come, and the one of `key` had no mark: no state has anything to note.
  if (!wasMarked && members.insertionCount() == before) return;
  forEachMarkState<A>(owner, [&](MarkState<A>& marks) {
    marks.stored(members, key, before, entry && entry != held);
  });
}

/// No part of a text reaches the entity before all of it has come.
template <class A>
void receivePiece(InboundRecord const& record, typename A::Owner& owner, auto const&... key) {
  Adapter& adapter = record.adapter();
  if (record.isToBeAnswered()) return runHandler<A>(adapter, key...);
  Zix::NboAttrLog::FlowIn::Key const member(key...);
  // A record without a piece adds nothing to a text that is half there.
  if (record.in().bytesAvailable() == 0 && adapter.flowIn().isJoining(A::id, member)) return;
  auto const text = adapter.flowIn().join(A::id, member, record.in().nextPiece(),
                                          adapter.nboAttrLogOut()->limits().maxTextSize);
  if (!text) return;
  if constexpr (isCollection(A::kind)) {
    applyMember<A>(owner, key..., key..., *text);
  } else {
    A::set(owner, *text);
  }
}

/// Has the parent's mutator make the child, or find it; the echo binds the child's adapter.
template <class A>
void applyChild(Adapter& parent, typename A::Owner& owner, auto const& arguments,
                auto const&... key) {
  [[maybe_unused]] typename A::Element const* held = nullptr;
  [[maybe_unused]] std::uint32_t before = 0;
  if constexpr (isCollection(A::kind)) {
    held = A::field(owner).find(key...);
    before = A::field(owner).insertionCount();
  }
  applyWithoutEcho(parent, [&] {
    std::apply([&](auto const&... each) { A::set(owner, each...); }, arguments);
    bool const mutatorWasSilent = parent.zix_bitSet().any(Flags::applyingInbound);
    if (mutatorWasSilent) runHandler<A>(parent, key...);
  });
  if constexpr (isCollection(A::kind)) {
    auto* const member = A::field(owner).find(key...);
    if (member) member->zixMarkedForDeletionIs(false);
    if (MarkState<A>* const marks = knownMarksOf<A>(parent)) {
      if (member && isMarked<A>(parent, *member)) {
        marks->forget();  // it has no adapter on the stream
      } else {
        marks->stored(A::field(owner), key..., before, member && member != held);
      }
    }
  }
}

/// For a child that stays: arguments that are attributes too are changes of the child, which its
/// own adapter must take for echoes, one by one.
template <class A>
void applyToPresentChild(Adapter& parent, typename A::Owner& owner, typename A::Element& child,
                         auto const& arguments, auto const&... key) {
  using C = typename A::Element;
  applyChild<A>(parent, owner, presentArguments(child), key...);
  Zix::Ptr<Adapter> const adapter = childAdapter<A>(parent, &child);
  Filter<Constructor<C>, canChange>::forEach([&]<class P>() {
    if (adapter) applyWithoutEcho(*adapter, [&] { P::set(child, argument<C, P>(arguments)); });
  });
}

template <class A>
void receiveChild(InboundRecord const& record, typename A::Owner& owner,
                  Arguments<typename A::Element>& arguments, auto const&... key) {
  using C = typename A::Element;
  Adapter& parent = record.adapter();
  record.skipToEntityId();
  if (record.isToBeAnswered()) return runHandler<A>(parent, key...);
  Zix::EntityId const id = record.in().peekEntityId();
  if (record.in().bytesAvailable() != sizeof id) {
    Zix::throwRangeException("record too long: it does not end with the child's id");
  }
  if (!parent.isStreamOpen()) return;
  Demuxer const& demuxer = *parent.streamDemuxer();
  typename A::Value const present = A::get(owner, key...);
  demuxer.checkBindable(id, present.get());
  if (!present) return applyChild<A>(parent, owner, arguments, key...);

  // The same id is the same child. An argument that has left the stream since comes as a new copy,
  // which is no reason to make the child anew under the references to it.
  if (demuxer.reactor(id)) {
    Constructor<C>::forEach([&]<class P>() {
      if constexpr (Zix::isPtr<typename P::Value>) argument<C, P>(arguments) = P::get(*present);
    });
  }
  bool const isAlike = isBuiltFrom(*present, arguments);
  if (isAlike && !demuxer.checkEphemeralEntityDeletion(*present, id)) {
    return applyToPresentChild<A>(parent, owner, *present, arguments, key...);
  }
  // The mutator of a single child replaces one that differs by itself.
  if (isCollection(A::kind) || isAlike) A::del(owner, key...);
  applyChild<A>(parent, owner, arguments, key...);
}

template <class A>
void receiveValue(InboundRecord const& record, typename A::Owner& owner) {
  In& in = record.in();
  Demuxer* const demuxer = record.adapter().streamDemuxer();
  if constexpr (holdsText<A> || holdsEntities(A::kind)) {
    record.adapter().channelModeIs(Zix::MsgChannel::Mode::receiving);
  }
  if constexpr (ownsChildren(A::kind)) {
    auto arguments = takeArguments<typename A::Element>(in, demuxer);
    if constexpr (isCollection(A::kind)) {
      receiveChild<A>(record, owner, arguments, std::get<0>(arguments));
    } else {
      receiveChild<A>(record, owner, arguments);
    }
  } else if constexpr (A::kind == Kind::Text) {
    receivePiece<A>(record, owner);
  } else if constexpr (A::kind == Kind::References) {
    auto const target = takeAttribute<A>(in, demuxer);
    refuseNull<A>(target);
    if (record.answerOrApply<A>(target->name())) applyMember<A>(owner, target->name(), target);
  } else if constexpr (A::kind == Kind::Values) {
    auto const key = take<typename A::Key>(in);
    if constexpr (holdsText<A>) {
      receivePiece<A>(record, owner, key);
    } else if (auto const value = takeAttribute<A>(in, demuxer); record.answerOrApply<A>(key)) {
      applyMember<A>(owner, key, key, value);
    }
  } else if (auto const value = takeAttribute<A>(in, demuxer); record.answerOrApply<A>()) {
    A::set(owner, value);
  }
}

template <class A>
void receiveDeletion(InboundRecord const& record, typename A::Owner& owner) {
  if constexpr (isCollection(A::kind)) {
    auto const key = take<typename A::Key>(record.in());
    if (record.answerOrApply<A>(key)) A::del(owner, key);
  } else if (record.answerOrApply<A>()) {
    A::del(owner);
  }
}

/// The id of the attribute that a record with that id deletes from, or one that no row has.
constexpr Zix::AttributeId deletedFrom(Zix::AttributeId id) noexcept {
  return id == std::numeric_limits<Zix::AttributeId>::min() ? 0 : -id;
}

template <class X>
void dispatch(InboundRecord& record, X& entity, Zix::AttributeId id) {
  using Parents = Filter<AllRows<X>, ownsChildren>;
  using Zix::NboAttrLog::wrappedChildAttrId;
  if (id == Zix::NboAttrLog::syncModeAttrId) return receiveSyncMode(record, entity);
  if (Parents::size != 0 && (id == wrappedChildAttrId || id == -wrappedChildAttrId)) {
    id = record.unwrap(id, [](Zix::AttributeId candidate) {
      return Parents::any([&]<class A>() { return candidate == A::id || candidate == -A::id; });
    });
  }
  bool const isKnown =
      visitRow<ChangingRows<X>>(id, [&]<class A>() { receiveValue<A>(record, entity); }) ||
      visitRow<Filter<AllRows<X>, canBeDeleted>>(
          deletedFrom(id), [&]<class A>() { receiveDeletion<A>(record, entity); });
  if (!isKnown) record.adapter().doBaseZixNboAttrLogSaMsg();
}

/// `handleAttrDeserialization`
template <class X>
void receive(Adapter& adapter, Zix::AttributeId id, std::size_t payloadLength, In* given) {
  Zix::Ptr<Out> const& out = adapter.nboAttrLogOut();
  In* const in = given || !out ? given : out->reverseLog().get();
  if (!in) return;
  Zix::Ptr const entity = static_cast<X*>(adapter.zixNotifierEntity());
  if (!entity) Zix::throwInternalException("the adapter's entity is gone");
  if (!given) {
    if (adapter.zix_bitSet().any(Flags::applyingInbound)) {
      Zix::throwInternalException("entity reactor is already active");
    }
    adapter.checkPeerMayWrite();
    adapter.zix_bitSet().set(Flags::applyingInbound);
  }
  Zix::ScopeExit const done([&] {
    if (!given) adapter.zix_bitSet().clear(Flags::applyingInbound);
  });
  InboundRecord record(adapter, *in, payloadLength, given != nullptr);
  dispatch(record, *entity, id);
}

}  // namespace Facet
