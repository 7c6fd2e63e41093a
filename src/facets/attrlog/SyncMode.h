#pragma once

#include <facets/attrlog/InboundRecord.h>
#include <zix/core/Dir.h>
#include <zix/core/ScopeExit.h>
#include <zix/core/SnapshotIterator.h>

namespace Facet {

/// Passes the mode to each adapter of the entity that has this adapter's id, this one included.
inline void receiveSyncMode(InboundRecord const& record, Zix::Entity& entity) {
  Adapter const& adapter = record.adapter();
  Adapter::SyncMode const mode = Adapter::SyncModeInstance(record.in().nextU32());
  record.in().needEnd();

  for (Zix::SnapshotIterator reactor(entity); reactor; ++reactor) {
    Zix::Ptr const each = Zix::streamAdapterOf(*reactor);
    if (!each || each->entityId() != adapter.entityId()) continue;
    if (each->entityId() == Zix::EntityId::none) continue;
    Zix::ScopeExit const unmute([&] { each->zix_bitSet().clear(Flags::muted); });
    each->zix_bitSet().set(Flags::muted);
    each->syncModeIs(mode);
  }
  adapter.channelModeIs(Zix::MsgChannel::Mode::synchronised);

  auto const dir = Zix::ptrCast<Zix::Dir>(entity.parent());
  if (mode != Adapter::SyncMode::synchronised || !dir) return;
  auto const entry = dir->entry(entity.name());
  if (entry && entry->value() == &entity) entry->stateIs(Zix::Dir::Entry::State::synchronised);
}

}  // namespace Facet
