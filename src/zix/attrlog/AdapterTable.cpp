#include <zix/attrlog/AdapterTable.h>

#include <algorithm>
#include <new>
#include <utility>

namespace Zix::NboAttrLog {

void AdapterTable::insert(StreamAdapter& adapter, EntityId id) {
  if (size_ == buckets_.size()) rehash(std::max(2 * size_, fewestBuckets));
  adapter.referencesInc();
  if (find(adapter.id_) == &adapter) remove(adapter.id_);
  adapter.id_ = id;
  link(adapter);
  ++size_;
}

void AdapterTable::rehash(std::size_t buckets) {
  for (StreamAdapter* chain : std::exchange(buckets_, std::vector<StreamAdapter*>(buckets))) {
    while (chain) link(*std::exchange(chain, chain->nextInTable_));
  }
}

void AdapterTable::halve() noexcept try {
  rehash(buckets_.size() / 2);
} catch (std::bad_alloc const&) {
  return;  // the larger table serves as well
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
  if (buckets_.size() > fewestBuckets && size_ < buckets_.size() / 8) halve();
  return adopt(adapter);
}

void AdapterTable::clear() noexcept {
  size_ = 0;
  for (StreamAdapter* chain : std::exchange(buckets_, {})) {
    while (chain) std::exchange(chain, chain->nextInTable_)->referencesDec();
  }
}

}  // namespace Zix::NboAttrLog
