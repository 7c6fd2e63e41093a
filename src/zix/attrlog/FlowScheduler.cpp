#include <zix/attrlog/FlowScheduler.h>
#include <zix/attrlog/StreamAdapter.h>
#include <zix/core/ScopeExit.h>

namespace Zix::NboAttrLog {

FlowOut& FlowScheduler::createFlowOut(StreamAdapter& adapter, AttributeId start) {
  if (!adapter.flow_) adapter.flow_ = adapter.flowOutIs(adapter.out_, {}, false, start);
  wake(*adapter.flow_);
  return *adapter.flow_;
}

void FlowScheduler::restart(StreamAdapter& adapter) {
  if (adapter.flow_ && adapter.flow_->isUntouched_) return;
  Ptr<FlowOut> const former = std::move(adapter.flow_);
  FlowOut& flow = createFlowOut(adapter, FlowOut::owesEverything);
  if (!former) return;
  adapter.freeResyncState(former);
  former->parkedTextAbandon();
  flow.pendingAborts_ = former->pendingAborts_;
  former->unlink();
}

void FlowScheduler::wake(FlowOut& flow) noexcept {
  if (std::exchange(flow.isWaiting_, false)) ready_.pushBack(flow);
  if (!flow.queued()) arrivals_->pushBack(flow);
}

void FlowScheduler::wakeAll() noexcept {
  while (hasWaiting()) wake(waiting_.front());
}

void FlowScheduler::flush(StreamAdapter& adapter) {
  FlowQueue children;
  arrivals_ = &children;
  ScopeExit const done([&] {
    ready_.prepend(children);
    arrivals_ = &ready_;
  });
  takeTurn(adapter);
}

void FlowScheduler::takeTurn(StreamAdapter& adapter) {
  Ptr<FlowOut> const flow = adapter.flow_;
  Out const& out = *adapter.out_;
  flow->isUntouched_ = false;

  // Going on where the last flush stopped keeps a busy attribute from starving those behind it.
  AttributeId start = std::exchange(flow->resumeAttrId_, 0);
  bool wholeRound = start == 0;
  std::uint64_t recordsBefore = out.recordCount();
  for (;;) {
    AttributeId const resume = adapter.handleAttrFlowOut(start);
    if (resume == 0) {
      flow->unlink();
      adapter.flow_ = nullptr;
      return;
    }
    if (!out.hasSufficientBuffer()) {
      flow->resumeAttrId_ = resume;
      ready_.pushBack(*flow);
      return;
    }
    if (flow->hasDataBit(FlowOut::flowBlocked)) {
      start = resume + 1;  // what stands behind a reference need not wait for its target
    } else if (wholeRound && out.recordCount() == recordsBefore) {
      flow->isWaiting_ = true;
      waiting_.pushBack(*flow);
      return;
    } else {
      start = 0;
      wholeRound = true;
      recordsBefore = out.recordCount();
    }
  }
}

void FlowScheduler::clear() noexcept {
  ready_.clear();
  waiting_.clear();
}

}  // namespace Zix::NboAttrLog
