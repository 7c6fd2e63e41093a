#include <zix/attrlog/FirstMirrors.h>
#include <zix/attrlog/StreamAdapter.h>

namespace Zix::NboAttrLog {

FirstMirrors::FirstMirrors() = default;
FirstMirrors::~FirstMirrors() = default;

void FirstMirrors::arrived(StreamAdapter& root) {
  if (auto early = early_.extract(&root)) due_.push_back(std::move(early.mapped()));
}

std::vector<Ptr<StreamAdapter>> FirstMirrors::beginDue() {
  std::vector<Ptr<StreamAdapter>> roots = std::exchange(due_, {});
  for (Ptr<StreamAdapter> const& root : roots) {
    begin(*root, [&] {
      if (current_) root->doThis();
    });
  }
  return roots;
}

Ptr<FirstMirror> FirstMirrors::newMirror(StreamAdapter& root) {
  Entity const* const entity = root.zixNotifierEntity();
  if (entity && entity->zixIsArriving()) {
    early_.emplace(&root, &root);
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
    hold(current_.get());
    release(std::exchange(flow.firstMirror_, current_).get());
  }
}

void FirstMirrors::discharge(FlowOut& flow) {
  release(std::exchange(flow.firstMirror_, nullptr).get());
}

void FirstMirrors::handOver(FlowOut& from, FlowOut& to) noexcept {
  to.firstMirror_ = std::move(from.firstMirror_);
}

void FirstMirrors::release(FirstMirror* mirror) {
  if (mirror && --mirror->owing == 0) complete_.push_back(mirror->root);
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
  auto const due = std::exchange(due_, {});
}

}  // namespace Zix::NboAttrLog
