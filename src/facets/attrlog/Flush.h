#pragma once

#include <facets/attrlog/Outbound.h>
#include <facets/attrlog/Resync.h>
#include <zix/core/ScopeExit.h>

namespace Facet {

/// Returns false if the flush is to stay with the attribute. A first mirror does not stay with one
/// that has gone out whole, however much of it has changed again.
template <class A>
bool flushAttribute(Adapter& adapter) {
  auto bits = flowOf<A>(adapter)->bits();
  if constexpr (isCollection(A::kind)) {
    return resync<A>(adapter) || (adapter.flowOut()->isFirst() && bits.template bit<A>());
  } else {
    if constexpr (A::kind == Kind::Text) {
      bool const resumes = isParked<A>(adapter);
      if (bits.template bit<A>() || resumes) bits.template bitIs<A>(!send<A>(adapter));
      if (resumes) return !isParked<A>(adapter);
    } else if (A::kind == Kind::Reference && waitsForTarget<A>(adapter)) {
      adapter.flowOut()->dataBitIs(Zix::NboAttrLog::FlowOut::flowBlocked, true);
    } else if (bits.template bit<A>() && !adapter.zix_bitSet().any(Flags::muted)) {
      bits.template bitIs<A>(false);  // the handler sets it again if it has to wait
      runHandler<A>(adapter);
    }
    return !bits.template bit<A>();
  }
}

/// `handleAttrFlowOut`: visits the attributes from `start` on, in ascending order of id.
template <class X>
Zix::AttributeId flush(Adapter& adapter, Zix::AttributeId start) {
  constexpr auto flowBlocked = Zix::NboAttrLog::FlowOut::flowBlocked;
  Zix::Ptr const flow = adapter.flowOut();
  if (!flow) return 0;
  Zix::ScopeExit const restore([&, wasFlushing = adapter.isFlushing()] {
    adapter.zix_bitSet().set(Flags::handlingScheduledFlowOut, wasFlushing);
  });
  adapter.zix_bitSet().set(Flags::handlingScheduledFlowOut);

  flow->dataBitIs(flowBlocked, false);
  while (!flow->pendingAborts().empty()) {
    Zix::AttributeId const aborted = flow->pendingAborts().front();
    adapter.sendTransactionMarker(aborted, Adapter::AttrTransactionType::abort, 0);
    flow->pendingAbortDel(aborted);
  }

  Zix::AttributeId resume = 0;
  ChangingRows<X>::any([&]<class A>() {
    if (A::id < start) return false;
    if (A::id == start || adapter.continueFlowOut()) {
      flow->attrIdIs(A::id);
      bool const isDone = flushAttribute<A>(adapter);
      if (!flow->hasDataBit(flowBlocked) && (isDone || adapter.continueFlowOut())) {
        // A text or a collection that fills the output may have been the last thing owed.
        constexpr bool isLong = A::kind == Kind::Text || isCollection(A::kind);
        return isLong && !adapter.continueFlowOut() && !flow->hasDirtyAttributes();
      }
    }
    resume = A::id;
    return true;
  });
  if (resume != 0) return resume;
  flow->fullPassDel();
  return flow->firstOwed();  // something may have been passed over, or marked behind our back
}

/// `freeResyncState`
template <class X>
void dropParkedState(Zix::NboAttrLog::FlowOut& flow) {
  if (auto const& parked = flow.parkedText(); parked && parked->attribute == flow.attrId()) {
    flow.parkedTextAbandon();
  }
  visitRow<Filter<AllRows<X>, isCollection>>(flow.attrId(), [&]<class A>() {
    auto* const marks = dynamic_cast<FlowOut<typename A::Owner>*>(&flow);
    if (marks) marks->template debt<A>().bookmark.reset();
  });
}

}  // namespace Facet
