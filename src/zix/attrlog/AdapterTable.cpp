#include <zix/attrlog/AdapterTable.h>

#include <iterator>
#include <utility>

namespace Zix::NboAttrLog {

AdapterTable::Page* AdapterTable::lookUp(EntityId id) const noexcept {
  auto const found = pages_.find(pageOf(id));
  if (found == pages_.end()) return nullptr;
  recent(id) = const_cast<Pages::value_type*>(&*found);
  return &recent(id)->second;
}

bool AdapterTable::hasHeld(EntityId id) const noexcept {
  std::uint64_t const key = runKeyOf(id);
  auto const after = held_.upper_bound(key);
  return after != held_.begin() && std::prev(after)->second >= key;
}

void AdapterTable::noteHeld(EntityId id) {
  std::uint64_t const key = runKeyOf(id);
  auto const after = held_.upper_bound(key);
  bool const joinsAfter = after != held_.end() && after->first - key == 1;
  if (after != held_.begin()) {
    auto const before = std::prev(after);
    if (before->second >= key) return;
    if (key - before->second == 1) {
      before->second = joinsAfter ? after->second : key;
      if (joinsAfter) held_.erase(after);
      return;
    }
  }
  if (!joinsAfter) {
    held_.emplace_hint(after, key, key);
    return;
  }
  auto run = held_.extract(after);
  run.key() = key;
  held_.insert(std::move(run));
}

void AdapterTable::insert(StreamAdapter& adapter, EntityId id) {
  noteHeld(id);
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
  held_.clear();
  auto const pages = std::exchange(pages_, {});
}

}  // namespace Zix::NboAttrLog
