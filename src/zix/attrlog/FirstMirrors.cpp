#include <zix/attrlog/FirstMirrors.h>
#include <zix/attrlog/StreamAdapter.h>

namespace Zix::NboAttrLog {

Ptr<FirstMirror> FirstMirrors::newMirror(StreamAdapter const& root) {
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

}  // namespace Zix::NboAttrLog
