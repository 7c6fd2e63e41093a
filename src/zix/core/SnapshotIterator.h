#pragma once

#include <zix/core/Entity.h>
#include <zix/core/ListRaw.h>
#include <zix/core/Ptr.h>

#include <array>
#include <memory>

namespace Zix {

/// Walks the reactors that an entity had when the walk began, whatever their handlers do to the
/// list. It holds the entity and each reactor until it has passed it, and skips a reactor that
/// nobody else holds any more.
class SnapshotIterator {
 public:
  using Reactor = ListRaw::Reactor;

  explicit SnapshotIterator(Entity const& entity) : entity_(keepAlive(entity)) {
    ListRaw const& list = entity.reactors();
    Reactor** slot = onStack_.data();
    if (list.size() > onStack_.size()) [[unlikely]] {
      onHeap_ = std::make_unique<Reactor*[]>(list.size());
      slot = onHeap_.get();
    }
    current_ = slot;
    for (Reactor* reactor = list.first(); reactor; reactor = ListRaw::next(*reactor)) {
      if (reactor->references() == 0) continue;  // in its constructor or destructor
      reactor->referencesInc();
      *slot++ = reactor;
    }
    end_ = slot;
  }

  SnapshotIterator(SnapshotIterator const&) = delete;
  SnapshotIterator& operator=(SnapshotIterator const&) = delete;

  ~SnapshotIterator() {
    while (*this) release();
  }

  explicit operator bool() const noexcept { return current_ != end_; }
  Reactor& operator*() const noexcept { return **current_; }

  SnapshotIterator& operator++() noexcept {
    do {
      release();
    } while (*this && (*current_)->references() == 1);
    return *this;
  }

 private:
  void release() noexcept { (*current_++)->referencesDec(); }

  Ptr<Entity const> entity_;
  Reactor** current_;
  Reactor** end_;
  std::unique_ptr<Reactor*[]> onHeap_;
  std::array<Reactor*, 16> onStack_;
};

/// The notification walk: `tell(reactor)` for each reactor of `entity` in list order. What a
/// handler throws goes to its own reactor, and the walk goes on.
template <class Tell>
void notifyReactors(Entity const& entity, AttributeId attribute, Tell tell) {
  if (entity.reactors().empty()) return;
  for (SnapshotIterator reactor(entity); reactor; ++reactor) {
    try {
      tell(static_cast<Entity::NotifieeConst&>(*reactor));
    } catch (...) {
      (*reactor).onNotificationException(attribute);
    }
  }
}

}  // namespace Zix
