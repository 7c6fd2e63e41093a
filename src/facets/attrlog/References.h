#pragma once

// A reference goes out as the id of its target. While that has none, the reference stays owed and
// stands in the stream's wait list; it is not tried again until it changes or the target has an id.

#include <facets/attrlog/Gates.h>
#include <facets/attrlog/Records.h>

namespace Facet {

/// The adapter must be on a stream.
inline Zix::NboAttrLog::WaitList& waitListOf(Adapter const& adapter) noexcept {
  return adapter.streamDemuxer()->scheduler().waitList();
}

/// Whether the single reference of row `A` waits.
template <class A>
bool waitsForTarget(Adapter const& adapter) {
  return adapter.isStreamOpen() && waitListOf(adapter).contains({adapter.flowOut().get(), A::id});
}

template <class A>
bool writeReference(Adapter& adapter, Zix::Entity const* target, auto const&... key) {
  auto const write = [&] {
    writeValues(adapter, A::id,
                target ? target->entityId(adapter.nboAttrLogOut(), false) : Zix::EntityId::none);
  };
  if (writeOrWait<A>(adapter, write, key...)) return true;
  waitListOf(adapter).insert({adapter.flowOut().get(), A::id, key...}, target);
  if constexpr (isCollection(A::kind)) flowOf<A>(adapter)->template debt<A>().due().remove(key...);
  return false;
}

/// The road of a single reference, or with a key of a member, which is gone if `target` is null.
template <class A>
bool sendReference(Adapter& adapter, typename A::Value const& target, auto const&... key) {
  auto* const flow = flowOf<A>(adapter);
  if (flow && adapter.isStreamOpen() && waitListOf(adapter).remove({flow, A::id, key...})) {
    // What has waited is owed afresh, unless it is the peer that has overwritten it.
    flow->template owedIs<A>(!adapter.zix_bitSet().any(Flags::applyingInbound), key...);
  }
  auto const write = [&] {
    if (target || !isCollection(A::kind)) return writeReference<A>(adapter, target.get(), key...);
    writeValues(adapter, -A::id, key...);
    return true;
  };
  return sendThroughGates<A>(adapter, write, swallowEcho, key...);
}

}  // namespace Facet
