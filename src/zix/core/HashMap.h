#pragma once

#include <zix/core/MapEntry.h>
#include <zix/core/MapIterator.h>
#include <zix/core/Ptr.h>
#include <zix/core/String8.h>

#include <cstdint>
#include <iterator>
#include <memory>

namespace Zix {

constexpr std::uint32_t bitReverse(std::uint32_t x) noexcept {
  x = (x & 0x55555555U) << 1 | (x >> 1 & 0x55555555U);
  x = (x & 0x33333333U) << 2 | (x >> 2 & 0x33333333U);
  x = (x & 0x0f0f0f0fU) << 4 | (x >> 4 & 0x0f0f0f0fU);
  return __builtin_bswap32(x);
}

/// A key's place in hash order: its hash, bit-reversed. A number is its own hash.
constexpr std::uint32_t hashOrder(std::uint32_t key) noexcept { return bitReverse(key); }
inline std::uint32_t hashOrder(String8 const& key) noexcept { return bitReverse(key.hash()); }

/// What an object carries to be a member of one `HashMap`.
class HashLink {
  friend class HashMapGeneric;

  HashLink* chain_ = nullptr;
  std::uint32_t order_ = 0;
};

/// A hash table of untyped links, each bucket sorted. A link's bucket is the top bits of its order,
/// so a walk meets the links in ascending order whatever the size of the table.
class HashMapGeneric {
 public:
  HashMapGeneric() noexcept = default;
  HashMapGeneric(HashMapGeneric const&) = delete;
  HashMapGeneric& operator=(HashMapGeneric const&) = delete;

  bool empty() const noexcept { return size_ == 0; }
  std::uint32_t size() const noexcept { return size_; }
  /// Moves with every insertion and removal.
  std::uint32_t changeCount() const noexcept { return changeCount_; }
  /// Moves with every insertion, also one that takes the place of a member under the same key,
  /// and with nothing else: a member that was not there when it was read has come since.
  std::uint32_t insertionCount() const noexcept { return insertionCount_; }

 protected:
  ~HashMapGeneric() = default;

  /// The slot of the first link in the bucket of `order` that does not come before `order` or,
  /// among those of that same order, for which `before` is false. The table must have buckets.
  template <class Before>
  HashLink** slotG(std::uint32_t order, Before before) const noexcept {
    HashLink** slot = &buckets_[bucketOf(order)];
    while (*slot && ((*slot)->order_ < order || ((*slot)->order_ == order && before(*slot)))) {
      slot = &(*slot)->chain_;
    }
    return slot;
  }

  static std::uint32_t orderOf(HashLink const& link) noexcept { return link.order_; }
  HashLink* firstG() const noexcept { return empty() ? nullptr : firstFromBucket(0); }
  HashLink* findNextG(HashLink const& link) const noexcept {
    return link.chain_ ? link.chain_ : findNextBucket(link.order_);
  }
  /// The first link in a bucket behind that of `order`.
  HashLink* findNextBucket(std::uint32_t order) const noexcept {
    return firstFromBucket(bucketOf(order) + 1);
  }

  /// Makes room for one more link. Slots found before are void.
  void reserveG();
  void linkG(HashLink** slot, HashLink& link, std::uint32_t order) noexcept;
  /// Gives back the room of a table that has become sparse. Slots found before are void.
  void unlinkG(HashLink** slot) noexcept;
  /// Empties the table and hands over all links as one chain, which `popG` takes apart.
  HashLink* releaseG() noexcept;
  static HashLink* popG(HashLink*& chain) noexcept;

 private:
  static constexpr unsigned firstExponent = 4;

  std::uint32_t bucketCount() const noexcept { return buckets_ ? 1U << exponent_ : 0; }
  std::uint32_t bucketOf(std::uint32_t order) const noexcept { return order >> (32 - exponent_); }
  HashLink* firstFromBucket(std::uint32_t bucket) const noexcept;
  void halve() noexcept;

  /// Null while the table is empty.
  std::unique_ptr<HashLink*[]> buckets_;
  std::uint32_t size_ = 0;
  std::uint32_t changeCount_ = 0;
  std::uint32_t insertionCount_ = 0;
  unsigned exponent_ = firstExponent;
};

template <class Key, class Value>
using HashEntry = ValueEntry<HashLink, Key, Value>;

/// Counted members `N`, walked in order of (`hashOrder(key)`, key) of their `fwkKey()`. The order
/// is total, so a walk that resumes at a key misses no member that stayed. `V` is what a member
/// stands for: `N` itself, or the value or target of an entry.
template <class N, class K, class V>
class HashMap : public HashMapGeneric {
 public:
  using Node = N;
  using Key = K;
  using Link = HashLink;
  using Iterator = MapIterator<HashMap>;
  using IteratorConst = Iterator;

  ~HashMap() { clear(); }

  N* find(K const& key) const noexcept {
    if (empty()) return nullptr;
    std::uint32_t const order = hashOrder(key);
    return match(*slot(key, order), key, order);
  }
  auto operator[](K const& key) const noexcept { return memberValue<V>(find(key)); }

  Iterator begin() const noexcept { return {*this, node(firstG())}; }
  std::default_sentinel_t end() const noexcept { return {}; }
  /// At `key`, or at the first member behind its place.
  Iterator startAt(K const& key) const noexcept { return {*this, lowerBound(key)}; }

  /// Adds a member, and returns the one that held its key before, or null.
  Ptr<N> insert(N& member) {
    reserveG();
    K const& key = member.fwkKey();
    std::uint32_t const order = hashOrder(key);
    HashLink** const place = slot(key, order);
    N* const displaced = match(*place, key, order);
    member.referencesInc();
    linkG(place, member, order);
    if (displaced) unlinkG(slotG(order, [&](HashLink* link) { return link != displaced; }));
    return adopt(displaced);
  }

  /// Returns the member, or null if there is none.
  Ptr<N> remove(K const& key) noexcept {
    if (empty()) return nullptr;
    std::uint32_t const order = hashOrder(key);
    HashLink** const place = slot(key, order);
    N* const member = match(*place, key, order);
    if (member) unlinkG(place);
    return adopt(member);
  }

  /// The map is empty before the first member is released.
  void clear() noexcept {
    for (HashLink* chain = releaseG(); chain;) node(popG(chain))->referencesDec();
  }

 private:
  friend Iterator;

  static N* node(HashLink* link) noexcept { return static_cast<N*>(link); }
  static N* match(HashLink* link, K const& key, std::uint32_t order) noexcept {
    return link && orderOf(*link) == order && node(link)->fwkKey() == key ? node(link) : nullptr;
  }
  HashLink** slot(K const& key, std::uint32_t order) const noexcept {
    return slotG(order, [&](HashLink* link) { return node(link)->fwkKey() < key; });
  }
  N* lowerBound(K const& key) const noexcept {
    if (empty()) return nullptr;
    std::uint32_t const order = hashOrder(key);
    HashLink* const link = *slot(key, order);
    return node(link ? link : findNextBucket(order));
  }
  N* next(N const& member) const noexcept { return node(findNextG(member)); }
  N* firstAfter(K const& key) const noexcept {
    N* const bound = lowerBound(key);
    return bound && bound->fwkKey() == key ? next(*bound) : bound;
  }
};

}  // namespace Zix
