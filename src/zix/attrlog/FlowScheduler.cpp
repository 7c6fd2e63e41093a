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
  FlowOut* const present = adapter.flow_.get();
  if (present && present->isUntouched_ && !present->parkedText_) {
    // It owes everything already, and waits for its first turn.
    return firstMirrors_.enlist(*present);
  }
  if (present) {
    Ptr<FlowOut> const former = std::move(adapter.flow_);
    unschedule(*former);
    adapter.freeResyncState(former);
    former->parkedTextAbandon();
    FlowOut& flow = createFlowOut(adapter, FlowOut::owesEverything);
    firstMirrors_.handOver(*former, flow);
    flow.pendingAborts_ = former->pendingAborts_;
  }
  firstMirrors_.enlist(createFlowOut(adapter, FlowOut::owesEverything));
}

void FlowScheduler::dropFlowOut(StreamAdapter& adapter) noexcept {
  Ptr<FlowOut> const flow = std::move(adapter.flow_);
  if (!flow) return;
  unschedule(*flow);
  firstMirrors_.discharge(*flow);
}

void FlowScheduler::unschedule(FlowOut& flow) noexcept {
  flow.unlink();
  waitList_.removeAllOf(flow);
}

void FlowScheduler::nudge(FlowOut& flow) noexcept {
  if (!flow.queued()) (flow.isWaiting_ ? ready_ : *arrivals_).pushBack(flow);
}

void FlowScheduler::wake(FlowOut& flow) noexcept {
  nudge(flow);
  flow.isWaiting_ = false;
}

void FlowScheduler::wakeFor(Entity const* target) {
  if (waitList_.empty())
    return;  // as during most of a first mirror, which gives every entity an id
  while (auto const reference = waitList_.removeOneFor(target)) {
    reference->flow->retry(reference->attribute, reference->key);
    wake(*reference->flow);
  }
}

void FlowScheduler::flush(StreamAdapter& adapter) {
  FlowQueue children;
  arrivals_ = &children;
  ScopeExit const done([&] {
    ready_.prepend(children);
    arrivals_ = &ready_;
  });
  firstMirrors_.within(adapter.flow_->firstMirror_, [&] { takeTurn(adapter); });
}

void FlowScheduler::takeTurn(StreamAdapter& adapter) {
  Ptr<FlowOut> const flow = adapter.flow_;
  Out const& out = *adapter.out_;
  flow->isUntouched_ = flow->isWaiting_ = false;

  // Going on where the last flush stopped keeps a busy attribute from starving those behind it.
  AttributeId start = std::exchange(flow->resumeAttrId_, 0);
  bool wholeRound = start == 0;
  std::uint64_t recordsBefore = out.recordCount();
  for (;;) {
    AttributeId const resume = adapter.handleAttrFlowOut(start);
    if (resume == 0) return dropFlowOut(adapter);
    if (!flow->isInFullPass()) firstMirrors_.discharge(*flow);
    if (!out.hasSufficientBuffer()) {
      flow->resumeAttrId_ = resume;
      ready_.pushBack(*flow);
      return;
    }
    if (flow->hasDataBit(FlowOut::flowBlocked)) {
      start = resume + 1;  // what stands behind a reference need not wait for its target
    } else if (wholeRound && out.recordCount() == recordsBefore) {
      flow->isWaiting_ = true;
      flow->unlink();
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
  waitList_.clear();
  firstMirrors_.clear();
}

}  // namespace Zix::NboAttrLog
