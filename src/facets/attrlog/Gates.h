#pragma once

// What every change passes on its way out: may it be sent, and may it be sent now?

#include <facets/attrlog/FlowOut.h>
#include <facets/registration/AttrCache.h>
#include <zix/attrlog/Demuxer.h>
#include <zix/attrlog/StreamAdapter.h>

#include <cstdint>

namespace Facet {

using Adapter = Zix::StreamAdapter;
using Flags = Zix::Zix_BitSet;

/// The adapter must have an entity.
template <class A>
typename A::Owner& ownerOf(Adapter const& adapter) noexcept {
  return static_cast<typename A::Owner&>(*adapter.zixNotifierEntity());
}

/// Calls the adapter's own handler of row `A`.
template <class A>
void runHandler(Adapter& adapter, auto const&... key) {
  A::tell(static_cast<typename A::Owner::ZixNboAttrLogSa&>(adapter), key...);
}

enum class Gate : std::uint8_t {
  open,
  held,  ///< Not now. What was owed stays owed.
  echo,  ///< The change came from this adapter's peer.
  shut,  ///< This adapter sends nothing.
};

/// Throws if the entity is read-only at this end.
template <class A>
Gate gate(Adapter const& adapter) {
  Flags const flags = adapter.zix_bitSet();
  if (flags.any(Flags::muted)) return Gate::held;
  if (flags.any(Flags::applyingInbound)) return Gate::echo;
  if (adapter.handlingFlowInFor(A::id)) return Gate::held;
  if (flags.any(Flags::frameworkHold | Flags::staleChild) || !flags.any(Flags::sendEnabled) ||
      !adapter.isStreamOpen() || !adapter.zixNotifierEntity()) {
    return Gate::shut;
  }
  if (flags.any(Flags::readOnlyProxy)) adapter.doThrowReadOnly(attrDescriptor<A>());
  return Gate::open;
}

/// The scope of one handler call. `applyingInbound` serves exactly one such call; and as the change
/// may be what a waiting flow was waiting for, that gets another turn.
class HandlerScope {
 public:
  explicit HandlerScope(Adapter& adapter) noexcept : adapter_(adapter) {}
  HandlerScope(HandlerScope const&) = delete;
  HandlerScope& operator=(HandlerScope const&) = delete;

  ~HandlerScope() {
    Flags& flags = adapter_.zix_bitSet();
    if (!flags.any(Flags::muted)) flags.clear(Flags::applyingInbound);
    auto const& flow = adapter_.flowOut();
    if (flow && flow->isWaiting() && adapter_.isStreamOpen()) {
      adapter_.streamDemuxer()->scheduler().nudge(*flow);
    }
  }

 private:
  Adapter& adapter_;
};

/// Leaves the attribute, or one key of it, to the flush. The stream must be open.
template <class A>
Zix::NboAttrLog::FlowOut& defer(Adapter& adapter, auto const&... key) {
  using Zix::NboAttrLog::FlowOut;
  FlowOut& flow = adapter.streamDemuxer()->scheduler().createFlowOut(adapter, FlowOut::owesNothing);
  flow.attrIdIs(A::id);
  flowOf<A>(adapter)->template owedIs<A>(true, key...);
  return flow;
}

/// True if the change is to be written now; otherwise it has been deferred.
template <class A>
bool admit(Adapter& adapter, auto const&... key) {
  Flags const flags = adapter.zix_bitSet();
  bool const room = adapter.nboAttrLogOut()->hasSufficientBuffer();
  bool now = false;
  if (flags.any(Flags::ownFlowControl)) {
    now = adapter.isFlushing() || (room && !flags.any(Flags::alwaysDefer));
  } else {
    now = isCollection(A::kind) ? adapter.prepareImmediateTransmission(false) && room
                                : adapter.prepareImmediateTransmission(!room);
    if (auto* const flow = flowOf<A>(adapter); flow && now) flow->template owedIs<A>(false, key...);
  }
  if (!now) defer<A>(adapter, key...);
  return now;
}

inline constexpr auto swallowEcho = [] {};

/// The road of every attribute but a text. `write` says whether it has written; `echo` is called in
/// its place for a change that came from the peer. Returns false if the change is still owed.
template <class A>
bool sendThroughGates(Adapter& adapter, auto write, auto echo, auto const&... key) {
  HandlerScope const scope(adapter);
  Gate const state = gate<A>(adapter);
  if (state == Gate::echo) echo();
  if (state != Gate::open) return state != Gate::held;
  return admit<A>(adapter, key...) && write();
}

}  // namespace Facet
