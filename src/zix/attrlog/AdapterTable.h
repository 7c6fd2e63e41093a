#pragma once

#include <zix/attrlog/StreamAdapter.h>

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <map>

namespace Zix::NboAttrLog {

/// Holds a stream's adapters by entity id. Ids are assigned in sequence and mostly used so, hence
/// neighbouring ids share a page. The pages are in a tree, as a peer chooses its ids and could make
/// them collide under a hash.
///
/// It also remembers every id that it has held, so that a peer cannot give a void id to a new
/// entity. It keeps them as runs of each end's sequence: ids that come in order cost one entry
/// however many come and go, and only an id that stands alone costs an entry of its own.
class AdapterTable {
 public:
  AdapterTable() = default;
  AdapterTable(AdapterTable const&) = delete;
  AdapterTable& operator=(AdapterTable const&) = delete;
  ~AdapterTable() { clear(); }

  std::size_t size() const noexcept { return size_; }

  StreamAdapter* find(EntityId id) const noexcept {
    Page const* const page = findPage(id);
    return page ? page->slots[slotOf(id)].get() : nullptr;
  }

  /// Whether an adapter has been held under `id` since the table was made or cleared.
  bool hasHeld(EntityId id) const noexcept;

  /// `visit` must not change the table.
  void forEach(auto visit) const {
    for (auto const& [number, page] : pages_) {
      for (Ptr<StreamAdapter> const& adapter : page.slots) {
        if (adapter) visit(*adapter);
      }
    }
  }

  /// Gives the adapter the id, which no other may have, in place of the one that it had.
  void insert(StreamAdapter& adapter, EntityId id);

  /// Returns the adapter, or null if there is none.
  Ptr<StreamAdapter> remove(EntityId id) noexcept;

  /// The table is empty, and has held nothing, before the first adapter is released.
  void clear() noexcept;

 private:
  static constexpr std::uint64_t pageSize = 32;

  struct Page {
    std::array<Ptr<StreamAdapter>, pageSize> slots;
    std::size_t used = 0;
  };
  using Pages = std::map<std::uint64_t, Page>;

  // The two lowest bits of an id say that it is assigned, and by which end; they go with the page.
  static std::size_t slotOf(EntityId id) noexcept {
    return static_cast<std::uint64_t>(id) / 4 % pageSize;
  }
  static std::uint64_t pageOf(EntityId id) noexcept {
    return static_cast<std::uint64_t>(id) - 4 * slotOf(id);
  }

  Page* findPage(EntityId id) const noexcept {
    Pages::value_type* const page = recent(id);
    return page && page->first == pageOf(id) ? &page->second : lookUp(id);
  }
  Page* lookUp(EntityId id) const noexcept;
  Pages::value_type*& recent(EntityId id) const noexcept {
    return recent_[static_cast<std::size_t>(pageOf(id) / (4 * pageSize) % recent_.size())];
  }

  /// An end's ids are those of one remainder modulo 4. Turned so, each end's sequence is a range of
  /// numbers, in which the next id is the next number.
  static std::uint64_t runKeyOf(EntityId id) noexcept {
    return std::rotr(static_cast<std::uint64_t>(id), 2);
  }
  void noteHeld(EntityId id);

  /// None of them is empty.
  Pages pages_;
  /// The ids held so far, by `runKeyOf`: each run's first key gives its last. No run touches
  /// another.
  std::map<std::uint64_t, std::uint64_t> held_;
  /// Pages that have been found lately, which spares most records the search.
  mutable std::array<Pages::value_type*, 64> recent_{};
  std::size_t size_ = 0;
};

}  // namespace Zix::NboAttrLog
