#pragma once

#include <zix/attrlog/MsgChannel.h>
#include <zix/core/Entity.h>
#include <zix/core/ScopeExit.h>

#include <cstddef>
#include <deque>
#include <utility>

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
  /// Whether any has begun that `takeComplete` has not given yet.
  bool areUnderWay() const noexcept { return underWay_ != 0; }
  bool hasComplete() const noexcept { return !complete_.empty(); }
  /// Returns the id of its root. There must be one.
  EntityId takeComplete() noexcept;

  /// The flows that `step` starts begin the first mirror of `root`.
  void begin(StreamAdapter const& root, auto step) { within(newMirror(root), step); }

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

 private:
  Ptr<FirstMirror> newMirror(StreamAdapter const& root);
  void release(Ptr<FirstMirror>&& mirror);

  Ptr<FirstMirror> current_;
  std::size_t underWay_ = 0;
  std::deque<EntityId> complete_;
};

}  // namespace Zix::NboAttrLog
