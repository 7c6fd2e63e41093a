#pragma once

#include <zix/attrlog/FirstMirrors.h>
#include <zix/attrlog/FlowOut.h>
#include <zix/attrlog/WaitList.h>

namespace Zix::NboAttrLog {

/// Decides which adapter of a stream is flushed next. A flow is ready while it only needs room, and
/// waits when a whole round through its attributes has written nothing.
class FlowScheduler {
 public:
  bool hasReady() const noexcept { return !ready_.empty(); }

  /// The adapter's flow, ready to be flushed. If it has none, it gets one that owes every attribute
  /// from `start` on.
  FlowOut& createFlowOut(StreamAdapter& adapter, AttributeId start);

  /// Makes the adapter owe everything, whatever it has sent or half sent.
  void restart(StreamAdapter& adapter);

  /// Takes the adapter's flow away, if it has one, with all that it owes.
  void dropFlowOut(StreamAdapter& adapter) noexcept;

  /// Gives a waiting flow another turn. Changes go on passing it meanwhile.
  void nudge(FlowOut& flow) noexcept;

  FirstMirrors& firstMirrors() noexcept { return firstMirrors_; }

  WaitList& waitList() noexcept { return waitList_; }
  /// `target` has an id now, so the references that wait for it are tried again.
  void wakeFor(Entity const* target);

  /// The adapter whose turn it is. There must be a ready flow.
  StreamAdapter& next() const noexcept { return ready_.front().adapter(); }

  /// Flushes the adapter until its flow is done, must wait, or finds the output full. The children
  /// that it has announced come next, so a subtree goes out together, and few flows exist at a
  /// time.
  void flush(StreamAdapter& adapter);

  void clear() noexcept;

 private:
  void wake(FlowOut& flow) noexcept;
  /// Takes the flow out of the queues and the wait list, but leaves it its first mirror.
  void unschedule(FlowOut& flow) noexcept;
  void takeTurn(StreamAdapter& adapter);

  FlowQueue ready_;
  /// Where a new flow goes: `ready_`, but for the time of a flush.
  FlowQueue* arrivals_ = &ready_;
  FirstMirrors firstMirrors_;
  WaitList waitList_;
};

}  // namespace Zix::NboAttrLog
