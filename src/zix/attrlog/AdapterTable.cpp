#include <zix/attrlog/AdapterTable.h>

#include <algorithm>
#include <utility>

namespace Zix::NboAttrLog {

void AdapterTable::insert(StreamAdapter& adapter, EntityId id) {
  if (size_ == buckets_.size()) {
    std::vector<StreamAdapter*> larger(std::max<std::size_t>(2 * size_, 16));
    for (StreamAdapter* chain : std::exchange(buckets_, std::move(larger))) {
      while (chain) link(*std::exchange(chain, chain->nextInTable_));
    }
  }
  adapter.referencesInc();
  if (find(adapter.id_) == &adapter) remove(adapter.id_);
  adapter.id_ = id;
  link(adapter);
  ++size_;
}

void AdapterTable::link(StreamAdapter& adapter) noexcept {
  adapter.nextInTable_ = std::exchange(buckets_[bucketOf(adapter.id_)], &adapter);
}

Ptr<StreamAdapter> AdapterTable::remove(EntityId id) noexcept {
  StreamAdapter* const adapter = find(id);
  if (!adapter) return nullptr;
  StreamAdapter** slot = &buckets_[bucketOf(id)];
  while (*slot != adapter) slot = &(*slot)->nextInTable_;
  *slot = adapter->nextInTable_;
  --size_;
  return adopt(adapter);
}

void AdapterTable::clear() noexcept {
  size_ = 0;
  for (StreamAdapter* chain : std::exchange(buckets_, {})) {
    while (chain) std::exchange(chain, chain->nextInTable_)->referencesDec();
  }
}

}  // namespace Zix::NboAttrLog
