#include <zix/attrlog/FirstMirrors.h>
#include <zix/attrlog/StreamAdapter.h>

#include <algorithm>

namespace Zix::NboAttrLog {
namespace {

bool isArrivingElsewhere(Ptr<StreamAdapter> const& root) noexcept {
  Entity const* const entity = root->zixNotifierEntity();
  return entity && findAdapter(*entity, [](StreamAdapter const& each) {
           return each.channelPhase() == MsgChannel::Phase::arriving && each.isStreamOpen();
         });
}

}  // namespace

FirstMirrors::FirstMirrors() = default;
FirstMirrors::~FirstMirrors() = default;

bool FirstMirrors::hasDue() const noexcept {
  return !std::ranges::all_of(early_, isArrivingElsewhere);
}

void FirstMirrors::beginDue() {
  if (!hasDue()) return;
  for (Ptr<StreamAdapter> const& root : std::exchange(early_, {})) {
    begin(*root, [&] {
      if (current_) root->doThis();
    });
  }
}

Ptr<FirstMirror> FirstMirrors::newMirror(StreamAdapter& root) {
  if (isArrivingElsewhere(&root)) {
    early_.emplace_back(&root);
    return nullptr;
  }
  auto mirror = make<FirstMirror>();
  mirror->root = root.entityId();
  mirror->entry = root.constrainerEntry();
  ++underWay_;
  return mirror;
}

void FirstMirrors::enlist(FlowOut& flow) {
  // A member of another tree that is announced ahead of its turn is left to that tree's mirror.
  StreamAdapter const& adapter = flow.adapter();
  if (current_ && (adapter.constrainerEntry() == current_->entry ||
                   adapter.standing() == StreamAdapter::Standing::argument)) {
    release(std::exchange(flow.firstMirror_, current_));
  }
}

void FirstMirrors::discharge(FlowOut& flow) { release(std::exchange(flow.firstMirror_, nullptr)); }

void FirstMirrors::release(Ptr<FirstMirror>&& mirror) {
  if (mirror && mirror->references() == 1) complete_.push_back(mirror->root);
}

EntityId FirstMirrors::takeComplete() noexcept {
  EntityId const root = complete_.front();
  complete_.pop_front();
  --underWay_;
  return root;
}

void FirstMirrors::clear() noexcept {
  complete_.clear();
  auto const early = std::exchange(early_, {});
}

}  // namespace Zix::NboAttrLog
