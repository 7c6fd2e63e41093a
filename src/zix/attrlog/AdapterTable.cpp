#include <zix/attrlog/AdapterTable.h>

#include <new>
#include <utility>

namespace Zix::NboAttrLog {

void AdapterTable::insert(StreamAdapter& adapter, EntityId id) {
  Page& page = pages_[pageOf(id)];
  page.slots[slotOf(id)] = &adapter;
  ++page.used;
  ++size_;
  EntityId const former = std::exchange(adapter.id_, id);
  if (former != EntityId::none && former != id && find(former) == &adapter) remove(former);
}

Ptr<StreamAdapter> AdapterTable::remove(EntityId id) noexcept {
  auto const page = pages_.find(pageOf(id));
  if (page == pages_.end()) return nullptr;
  Ptr<StreamAdapter> adapter = std::exchange(page->second.slots[slotOf(id)], nullptr);
  if (!adapter) return nullptr;
  --size_;
  if (--page->second.used == 0) {
    pages_.erase(page);
    shrink();
  }
  return adapter;
}

void AdapterTable::shrink() noexcept try {
  if (pages_.bucket_count() > 8 * pages_.size() + 64) pages_.rehash(2 * pages_.size());
} catch (std::bad_alloc const&) {
  return;  // the larger table serves as well
}

void AdapterTable::clear() noexcept {
  size_ = 0;
  auto const pages = std::exchange(pages_, {});
}

}  // namespace Zix::NboAttrLog
