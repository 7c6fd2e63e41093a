#pragma once

#include <zix/core/MapEntry.h>
#include <zix/core/MapIterator.h>
#include <zix/core/Ptr.h>

#include <array>
#include <cstdint>
#include <iterator>

namespace Zix {

/// What an object carries to be a member of one `RbTreeMap`.
class RbTreeLink {
  friend class RbTreeMapGeneric;

  RbTreeLink* up_ = nullptr;
  std::array<RbTreeLink*, 2> down_{};
  std::uint32_t order_ = 0;
  bool red_ = false;
};

/// A red-black tree of untyped links. It owns nothing.
class RbTreeMapGeneric {
 public:
  RbTreeMapGeneric() noexcept = default;
  RbTreeMapGeneric(RbTreeMapGeneric const&) = delete;
  RbTreeMapGeneric& operator=(RbTreeMapGeneric const&) = delete;

  bool empty() const noexcept { return size_ == 0; }
  std::uint32_t size() const noexcept { return size_; }
  /// Moves with every insertion and removal.
  std::uint32_t changeCount() const noexcept { return changeCount_; }
  /// Moves with every insertion, also one that takes the place of a member under the same key,
  /// and with nothing else: a member that was not there when it was read has come since.
  std::uint32_t insertionCount() const noexcept { return insertionCount_; }

 protected:
  ~RbTreeMapGeneric() = default;

  RbTreeLink* findG(std::uint32_t key) const noexcept;
  /// The first link whose key is `key` or greater.
  RbTreeLink* lowerBoundG(std::uint64_t key) const noexcept;
  static RbTreeLink* nextG(RbTreeLink const& link) noexcept;

  /// Returns the link that held the key before, now unlinked, or null.
  RbTreeLink* linkG(RbTreeLink& link, std::uint32_t key) noexcept;
  void unlinkG(RbTreeLink& link) noexcept;

 private:
  static bool isRed(RbTreeLink const* link) noexcept { return link && link->red_; }
  static RbTreeLink& leftmost(RbTreeLink& top) noexcept;
  RbTreeLink*& slotOf(RbTreeLink const& link) noexcept;
  void substitute(RbTreeLink const& former, RbTreeLink& link) noexcept;
  void rotate(RbTreeLink& top, bool towards) noexcept;
  void balanceAfterLink(RbTreeLink* link) noexcept;
  void balanceAfterUnlink(RbTreeLink* link, RbTreeLink* parent) noexcept;

  RbTreeLink* root_ = nullptr;
  std::uint32_t size_ = 0;
  std::uint32_t changeCount_ = 0;
  std::uint32_t insertionCount_ = 0;
};

template <class Key, class Value>
using RbTreeEntry = ValueEntry<RbTreeLink, Key, Value>;

/// Counted members `N` in ascending order of their 8- or 32-bit `fwkKey()`. `V` is what a member
/// stands for: `N` itself, or the value of an entry.
template <class N, class K, class V>
class RbTreeMap : public RbTreeMapGeneric {
 public:
  using Node = N;
  using Key = K;
  using Link = RbTreeLink;
  using Iterator = MapIterator<RbTreeMap>;
  using IteratorConst = Iterator;

  ~RbTreeMap() {
    while (N* member = node(lowerBoundG(0))) unlink(*member);
  }

  N* find(K key) const noexcept { return node(findG(key)); }
  auto operator[](K key) const noexcept { return memberValue<V>(find(key)); }

  Iterator begin() const noexcept { return startAt(0); }
  std::default_sentinel_t end() const noexcept { return {}; }
  /// At `key`, or at the first member behind its place.
  Iterator startAt(K key) const noexcept { return {*this, node(lowerBoundG(key))}; }

  /// Adds a member, and returns the one that held its key before, or null.
  Ptr<N> insert(N& member) noexcept {
    member.referencesInc();
    return adopt(node(linkG(member, member.fwkKey())));
  }

  /// Returns the member, or null if there is none.
  Ptr<N> remove(K key) noexcept {
    N* const member = find(key);
    return member ? unlink(*member) : nullptr;
  }

 private:
  friend Iterator;

  static N* node(RbTreeLink* link) noexcept { return static_cast<N*>(link); }
  N* next(N const& member) const noexcept { return node(nextG(member)); }
  N* firstAfter(K key) const noexcept { return node(lowerBoundG(std::uint64_t{key} + 1)); }

  Ptr<N> unlink(N& member) noexcept {
    unlinkG(member);
    return adopt(&member);
  }
};

}  // namespace Zix
