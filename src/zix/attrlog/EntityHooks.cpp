// The operations of Entity that concern attribute logs.

#include <zix/attrlog/Demuxer.h>
#include <zix/attrlog/StreamAdapter.h>
#include <zix/core/Entity.h>
#include <zix/types/ZixType.h>

namespace Zix {

Ptr<StreamAdapter> Entity::zixNboAttrLogSa(Ptr<NboAttrLog::Out const> const& out) const {
  return const_cast<Entity*>(this)->zixNboAttrLogSa(out);
}

bool Entity::zixHasAttrLogInterface() const { return fwkType()->hasAttrLogSupport(); }

Ptr<StreamAdapter> Entity::zixNboAttrLogSa(Ptr<NboAttrLog::Out const> const& out) {
  return findAdapter(*this, [&](StreamAdapter const& each) { return each.nboAttrLogOut() == out; });
}

Ptr<StreamAdapter> Entity::zixNboAttrLogSaForMsgChannel(Ptr<StreamAdapter> const& adapter) const {
  auto const* const channel = adapter ? adapter->constrainerEntry() : nullptr;
  return findAdapter(*this, [&](StreamAdapter const& each) {
    return adapter != &each && each.entityId() != EntityId::none && each.isStreamOpen() &&
           each.constrainerEntry() == channel;
  });
}

ValidPtr<StreamAdapter> Entity::zixNboAttrLogSaIs(Zix_BitSet flags, unsigned number,
                                                  Ptr<NboAttrLog::Out> const& out,
                                                  PtrInterface* entry) {
  ValidPtr<NboAttrLog::Out const> const stream(out);
  if (Ptr<StreamAdapter> present = zixNboAttrLogSa(stream)) {
    if (present->type() == fwkType()) {
      present->zix_bitSet().notificationFlagsIs(flags);
      return present;
    }
    zixNboAttrLogSaDel(stream);
  }
  return fwkType()->newStreamAdapter(flags, *this, number, out, entry);
}

Ptr<StreamAdapter> Entity::zixNboAttrLogSaDel(Ptr<NboAttrLog::Out const> const& out) {
  NboAttrLog::Demuxer* const demuxer = out ? out->demuxer() : nullptr;
  Ptr<StreamAdapter> adapter = demuxer ? zixNboAttrLogSa(out) : nullptr;
  if (adapter) demuxer->reactorDel(adapter->entityId());
  return adapter;
}

EntityId Entity::entityId(Ptr<NboAttrLog::Out const> const& out, bool introduce) const {
  Ptr<StreamAdapter> const adapter = zixNboAttrLogSa(out);
  if (adapter && adapter->entityId() != EntityId::none) return adapter->entityId();
  NboAttrLog::Demuxer* const demuxer = out ? out->demuxer() : nullptr;
  if (!introduce || !demuxer)
    throw EntityIdUnavailableException("the peer does not know the entity");
  demuxer->roster().introduce(const_cast<Entity&>(*this));
  throw AttrLogRecordException("an entity had to be introduced first");
}

}  // namespace Zix
