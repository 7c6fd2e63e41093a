#pragma once

#include <zix/core/Notifiee.h>

#include <cstdint>
#include <utility>

namespace Zix {

/// An entity's reactors in the order in which they are told, chained through their own links. The
/// list holds no reference on them.
class ListRaw {
 public:
  using Reactor = PtrInterface::NotifieeConst;

  bool empty() const noexcept { return first_ == nullptr; }
  std::uint32_t size() const noexcept { return size_; }
  std::uint32_t changeCount() const noexcept { return changeCount_; }

  Reactor* first() const noexcept { return first_; }
  static Reactor* next(Reactor const& reactor) noexcept { return reactor.next_; }

  void pushFront(Reactor& reactor) noexcept {
    reactor.next_ = std::exchange(first_, &reactor);
    if (!last_) last_ = &reactor;
    sizeIs(size_ + 1);
  }

  void pushBack(Reactor& reactor) noexcept {
    reactor.next_ = nullptr;
    (last_ ? last_->next_ : first_) = &reactor;
    last_ = &reactor;
    sizeIs(size_ + 1);
  }

  /// `reactor` must be a member.
  void remove(Reactor& reactor) noexcept {
    Reactor* const before = unchain(first_, reactor);
    if (last_ == &reactor) last_ = before;
    sizeIs(size_ - 1);
  }

  /// Empties the list and hands over its chain.
  Reactor* release() noexcept {
    last_ = nullptr;
    sizeIs(0);
    return std::exchange(first_, nullptr);
  }

  /// Takes a member out of the chain that starts at `first`, and returns the one before it.
  static Reactor* unchain(Reactor*& first, Reactor& reactor) noexcept {
    Reactor* before = nullptr;
    Reactor** link = &first;
    while (*link != &reactor) {
      before = *link;
      link = &before->next_;
    }
    *link = std::exchange(reactor.next_, nullptr);
    return before;
  }

 private:
  void sizeIs(std::uint32_t size) noexcept {
    size_ = size;
    ++changeCount_;
  }

  Reactor* first_ = nullptr;
  Reactor* last_ = nullptr;
  std::uint32_t size_ = 0;
  std::uint32_t changeCount_ = 0;
};

}  // namespace Zix
