#pragma once

#include <zix/attrlog/StreamAdapter.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Zix::NboAttrLog {

/// Holds a stream's adapters by entity id. Ids are assigned in sequence and mostly used so, and
/// unlike a `HashMap` this keeps neighbouring ids side by side in memory.
class AdapterTable {
 public:
  AdapterTable() = default;
  AdapterTable(AdapterTable const&) = delete;
  AdapterTable& operator=(AdapterTable const&) = delete;
  ~AdapterTable() { clear(); }

  std::size_t size() const noexcept { return size_; }

  StreamAdapter* find(EntityId id) const noexcept {
    StreamAdapter* adapter = buckets_.empty() ? nullptr : buckets_[bucketOf(id)];
    while (adapter && adapter->id_ != id) adapter = adapter->nextInTable_;
    return adapter;
  }

  /// `visit` must not change the table.
  void forEach(auto visit) const {
    for (StreamAdapter* adapter : buckets_) {
      for (; adapter; adapter = adapter->nextInTable_) visit(*adapter);
    }
  }

  /// Gives the adapter the id, which no other may have, in place of the one that it had.
  void insert(StreamAdapter& adapter, EntityId id);

  /// Returns the adapter, or null if there is none.
  Ptr<StreamAdapter> remove(EntityId id) noexcept;

  /// The table is empty before the first adapter is released.
  void clear() noexcept;

 private:
  static constexpr std::size_t fewestBuckets = 16;

  /// The two lowest bits only say that an id is assigned, and by which end.
  std::size_t bucketOf(EntityId id) const noexcept {
    return static_cast<std::size_t>(static_cast<std::uint64_t>(id) >> 2) & (buckets_.size() - 1);
  }
  void rehash(std::size_t buckets);
  void halve() noexcept;
  void link(StreamAdapter& adapter) noexcept;

  /// None, or a power of two.
  std::vector<StreamAdapter*> buckets_;
  std::size_t size_ = 0;
};

}  // namespace Zix::NboAttrLog
