#pragma once

#include <zix/attrlog/MsgChannel.h>
#include <zix/core/Entity.h>
#include <zix/core/ScopeExit.h>

#include <cstddef>
#include <deque>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Zix::NboAttrLog {

class FlowOut;

/// One first mirror of an offered root. It is complete once no flow owes it anything and no turn
/// is under way within it.
struct FirstMirror : PtrInterface {
  EntityId root = EntityId::none;
  MsgChannel::Constrainer::ZixEntry const* entry = nullptr;
  /// The flows that have yet to go through their entity once for it, and the turns within it.
  std::size_t owing = 0;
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
  /// arriving at this end, on any stream or on one that was cut, is early: it is sent as it comes,
  /// and once more when it is all there.
  void begin(StreamAdapter& root, auto step) { within(newMirror(root), step); }

  /// Whether a root waits to finish arriving. Its members go out as they come meanwhile.
  bool hasEarly() const noexcept { return !early_.empty(); }
  /// Whether an early root has finished arriving.
  bool hasDue() const noexcept { return !due_.empty(); }
  /// Says that the entity of `root`, an adapter of this stream, has finished arriving elsewhere. It
  /// costs nothing for a root that is not early here.
  void arrived(StreamAdapter& root);
  /// Begins the first mirror of each root that has finished arriving, and returns those roots.
  std::vector<Ptr<StreamAdapter>> beginDue();

  /// The flows that `step` starts belong to `mirror`, or to none if that is null.
  void within(Ptr<FirstMirror> mirror, auto step) {
    hold(mirror.get());
    std::swap(current_, mirror);
    ScopeExit const done([&] { release(std::exchange(current_, std::move(mirror)).get()); });
    step();
  }

  /// `flow` has just been made to owe everything.
  void enlist(FlowOut& flow);
  /// `flow` has done its part, or goes.
  void discharge(FlowOut& flow);
  /// `to` takes the place of `from` in the mirror that `from` owes, if any.
  void handOver(FlowOut& from, FlowOut& to) noexcept;

  void clear() noexcept;

 private:
  /// Null for an early root.
  Ptr<FirstMirror> newMirror(StreamAdapter& root);
  static void hold(FirstMirror* mirror) noexcept {
    if (mirror) ++mirror->owing;
  }
  /// The last to let go of a mirror completes it.
  void release(FirstMirror* mirror);

  Ptr<FirstMirror> current_;
  std::size_t underWay_ = 0;
  std::deque<EntityId> complete_;
  /// Roots that wait for their entity to finish arriving, and those that have.
  std::unordered_map<StreamAdapter const*, Ptr<StreamAdapter>> early_;
  std::vector<Ptr<StreamAdapter>> due_;
};

}  // namespace Zix::NboAttrLog
