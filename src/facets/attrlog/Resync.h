#pragma once

// A flow sends each collection that it owes whole once, between a begin and an end marker, and then
// the keys that are marked. It can stop after any member and go on at the next flush. A reference
// that waits for its target keeps its mark and is passed over.

#include <facets/attrlog/Outbound.h>

#include <optional>
#include <utility>

namespace Facet {

template <class A>
bool sendMemberAt(Adapter& adapter, typename A::Field::Iterator const& at) {
  auto const member = Zix::memberValue<typename A::Element>(&*at);
  return sendMember<A>(adapter, at.key(), &member);
}

/// Sends the members from the bookmark on. Returns false if the end marker has to wait.
template <class A>
bool walkMembers(Adapter& adapter, FlowOut<typename A::Owner>& flow) {
  auto const& members = A::field(ownerOf<A>(adapter));
  CollectionDebt<A>& debt = flow.template debt<A>();
  auto const bookmark = std::exchange(debt.bookmark, std::nullopt);
  if (!bookmark) adapter.sendTransactionMarker(A::id, Adapter::AttrTransactionType::begin, 0);

  for (auto at = bookmark ? members.startAt(*bookmark) : members.begin(); at;) {
    typename A::Key const key = at.key();
    if (bookmark && flow.isFirst() && debt.isLatecomer(key)) {
      ++at;
      continue;
    }
    bool const isSent = sendMemberAt<A>(adapter, at);
    bool isHalfSent = false;
    if constexpr (holdsText<A>) isHalfSent = isParked<A>(adapter, key);
    if (isSent) debt.markDel(key);
    bool const isPassed = isSent || debt.waits(key);
    if (isPassed || isHalfSent) ++at;
    if (isPassed && (!at || adapter.continueFlowOut())) continue;

    if (at) {
      debt.bookmark = at.key();
      if (!bookmark && flow.isFirst()) debt.restIs(at);
    } else {
      flow.dataBitIs(Zix::NboAttrLog::FlowOut::skipFullResync, true);
    }
    return false;
  }
  return true;
}

/// Sends one marked key, and takes the mark off if that finishes it. Returns false if the flush has
/// to come back to it.
template <class A>
bool settleKey(Adapter& adapter, CollectionDebt<A>& debt, typename A::Key key) {
  if (!send<A>(adapter, key)) return debt.waits(key);
  debt.markDel(key);
  return true;
}

/// Returns false if the collection wants another visit.
template <class A>
bool resync(Adapter& adapter) {
  constexpr auto skipFullResync = Zix::NboAttrLog::FlowOut::skipFullResync;
  if (Gate const state = gate<A>(adapter); state != Gate::open) return state != Gate::held;
  Zix::Ptr const flow = flowOf<A>(adapter);
  if (!flow) {
    for (auto at = A::field(ownerOf<A>(adapter)).begin(); at; ++at) sendMemberAt<A>(adapter, at);
    return true;
  }

  CollectionDebt<A>& debt = flow->template debt<A>();
  if constexpr (holdsText<A>) {
    auto const& parked = flow->parkedText();
    if (parked && parked->attribute == A::id) {
      settleKey(adapter, debt, parked->key.value());
      if (parked) return false;
    }
  }

  bool const owesAll = !flow->bits().template bit<A>();
  if (owesAll && !flow->hasDataBit(skipFullResync) && !walkMembers<A>(adapter, *flow)) return false;
  if (flow->attrId() != A::id) return true;  // not called by the flush, which will do the rest
  if (owesAll) {
    flow->bits().template bitIs<A>(true);
    if (holdsText<A>) flow->dataBitIs(skipFullResync, false);
    adapter.sendTransactionMarker(A::id, Adapter::AttrTransactionType::end, 0);
  }

  for (auto at = debt.due().begin(); at; ++at) {
    if (!adapter.continueFlowOut() || !settleKey(adapter, debt, at.key())) return false;
  }
  return true;
}

}  // namespace Facet
