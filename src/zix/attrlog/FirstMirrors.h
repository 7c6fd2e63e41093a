#pragma once

#include <zix/attrlog/MsgChannel.h>
#include <zix/core/Entity.h>
#include <zix/core/ScopeExit.h>

#include <cstddef>
#include <deque>
#include <utility>
#include <vector>

namespace Zix::NboAttrLog {

class FlowOut;

/// Held by each flow that has yet to go through its entity for the first mirror of one root.
struct FirstMirror : PtrInterface {
  EntityId root = EntityId::none;
  MsgChannel::Constrainer::ZixEntry const* entry = nullptr;
};

/// Finds out when the first mirror of an offered root is complete. It is made of the root's flow
/// and of all flows that those of the mirror start, each only until it has been through its
/// attributes once. So neither later changes nor references that wait can draw it out.
class FirstMirrors {
 public:
  FirstMirrors();
  ~FirstMirrors();

  /// Whether any has begun that `takeComplete` has not given yet.
  bool areUnderWay() const noexcept { return underWay_ != 0; }
  bool hasComplete() const noexcept { return !complete_.empty(); }
  /// Returns the id of its root. There must be one.
  EntityId takeComplete() noexcept;

  /// The flows that `step` starts begin the first mirror of `root`. But a root that is still
  /// arriving on another stream is early: it is sent as it comes, and once more when it is all
  /// there.
  void begin(StreamAdapter& root, auto step) { within(newMirror(root), step); }

  bool hasEarly() const noexcept { return !early_.empty(); }
  /// Whether an early root has finished arriving.
  bool hasDue() const noexcept;
  void beginDue();

  /// The flows that `step` starts belong to `mirror`, or to none if that is null.
  void within(Ptr<FirstMirror> mirror, auto step) {
    std::swap(current_, mirror);
    ScopeExit const done([&] { release(std::exchange(current_, std::move(mirror))); });
    step();
  }

  /// `flow` has just been made to owe everything.
  void enlist(FlowOut& flow);
  /// `flow` has done its part, or goes.
  void discharge(FlowOut& flow);

  void clear() noexcept;

 private:
  /// Null for an early root.
  Ptr<FirstMirror> newMirror(StreamAdapter& root);
  /// The last to let go of a mirror completes it.
  void release(Ptr<FirstMirror>&& mirror);

  Ptr<FirstMirror> current_;
  std::size_t underWay_ = 0;
  std::deque<EntityId> complete_;
  std::vector<Ptr<StreamAdapter>> early_;
};

}  // namespace Zix::NboAttrLog
