#include <zix/attrlog/AdapterTable.h>

#include <utility>

namespace Zix::NboAttrLog {

AdapterTable::Page* AdapterTable::lookUp(EntityId id) const noexcept {
  auto const found = pages_.find(pageOf(id));
  if (found == pages_.end()) return nullptr;
  recent(id) = const_cast<Pages::value_type*>(&*found);
  return &recent(id)->second;
}

void AdapterTable::insert(StreamAdapter& adapter, EntityId id) {
  Page* const present = findPage(id);
  Page& page = present ? *present : pages_[pageOf(id)];
  page.slots[slotOf(id)] = &adapter;
  ++page.used;
  ++size_;
  EntityId const former = std::exchange(adapter.id_, id);
  if (former != EntityId::none && former != id && find(former) == &adapter) remove(former);
}

Ptr<StreamAdapter> AdapterTable::remove(EntityId id) noexcept {
  Page* const page = findPage(id);
  Ptr<StreamAdapter> adapter = page ? std::exchange(page->slots[slotOf(id)], nullptr) : nullptr;
  if (!adapter) return nullptr;
  --size_;
  if (--page->used == 0) {
    recent(id) = nullptr;
    pages_.erase(pageOf(id));
  }
  return adapter;
}

void AdapterTable::clear() noexcept {
  size_ = 0;
  recent_ = {};
  auto const pages = std::exchange(pages_, {});
}

}  // namespace Zix::NboAttrLog
