/*
 * Resizes, links and empties the untyped half of the hash table. A bucket number is the top bits
 * of a link's order, so doubling splits each chain in two and halving joins neighbours, without
 * sorting again. An insertion calls `reserveG` before it looks for its slot, because a resize
 * voids slots. Reference counts are left to the typed map.
 */
#include <zix/core/HashMap.h>

#include <new>
#include <utility>

namespace Zix {

HashLink* HashMapGeneric::firstFromBucket(std::uint32_t bucket) const noexcept {
  for (std::uint32_t const count = bucketCount(); bucket < count; ++bucket) {
    if (buckets_[bucket]) return buckets_[bucket];
  }
  return nullptr;
}

void HashMapGeneric::reserveG() {
  std::uint32_t const formerCount = bucketCount();
  // 16 buckets take 16 members; the 17th makes 32.
  if (size_ < formerCount) return;
  unsigned const exponent = buckets_ ? exponent_ + 1 : firstExponent;
  auto const former = std::exchange(buckets_, std::make_unique<HashLink*[]>(1U << exponent));
  // Must be set before the loop, as `bucketOf` reads it.
  exponent_ = exponent;
  // A sorted chain falls into its two new buckets at one cut.
  for (std::uint32_t bucket = 0; bucket < formerCount; ++bucket) {
    std::uint32_t const lower = 2 * bucket;
    buckets_[lower] = former[bucket];
    HashLink** cut = &buckets_[lower];
    while (*cut && bucketOf((*cut)->order_) == lower) cut = &(*cut)->chain_;
    buckets_[lower + 1] = std::exchange(*cut, nullptr);
  }
}

void HashMapGeneric::linkG(HashLink** slot, HashLink& link, std::uint32_t order) noexcept {
  link.order_ = order;
  link.chain_ = std::exchange(*slot, &link);
  ++size_;
  ++changeCount_;
  ++insertionCount_;
}

void HashMapGeneric::unlinkG(HashLink** slot) noexcept {
  popG(*slot);
  ++changeCount_;
  if (--size_ == 0) {
    buckets_.reset();
  } else if (exponent_ > firstExponent && size_ < bucketCount() / 8) {
    // 32 buckets are halved at 3 members and come back only with a 17th, so the size does not flip
    // to and fro.
    halve();
  }
}

void HashMapGeneric::halve() noexcept try {
  std::uint32_t const count = bucketCount() / 2;
  // Allocated before anything changes, so a failure leaves the table whole.
  auto const former = std::exchange(buckets_, std::make_unique<HashLink*[]>(count));
  --exponent_;
  for (std::size_t bucket = 0; bucket < count; ++bucket) {
    HashLink** end = &buckets_[bucket];
    // New bucket 5 is old 10 followed by old 11, still ascending.
    for (*end = former[2 * bucket]; *end;) end = &(*end)->chain_;
    *end = former[2 * bucket + 1];
  }
} catch (std::bad_alloc const&) {
  return;  // the larger table serves as well
}

HashLink* HashMapGeneric::releaseG() noexcept {
  HashLink* chain = nullptr;
  HashLink** end = &chain;
  for (std::uint32_t bucket = 0, count = bucketCount(); bucket < count; ++bucket) {
    // `end` stays at the tail, so the next bucket's chain is hung on there.
    for (*end = buckets_[bucket]; *end;) end = &(*end)->chain_;
  }
  buckets_.reset();
  size_ = 0;
  ++changeCount_;
  return chain;
}

HashLink* HashMapGeneric::popG(HashLink*& chain) noexcept {
  HashLink* const first = chain;
  chain = std::exchange(first->chain_, nullptr);
  return first;
}

}  // namespace Zix
