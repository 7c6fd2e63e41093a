#include <zix/attrlog/Demuxer.h>
#include <zix/attrlog/Holders.h>
#include <zix/attrlog/Replicas.h>
#include <zix/core/Strep.h>
#include <zix/types/ZixType.h>

#include <algorithm>
#include <ranges>
#include <utility>

namespace Zix::NboAttrLog {
namespace {

using MsgChannel::Phase;
using Standing = StreamAdapter::Standing;

auto entriesOf(auto& map, String8 const& key) {
  auto const [first, last] = map.equal_range(key);
  return std::ranges::subrange(first, last);
}

/// The most derived of the listed types that this process has.
ZixType const& readType(In& in) {
  ConnectionInSizeAnchor const section(in, in.nextSection(PayloadSection::types));
  Name const mostDerived = in.nextString();
  ZixType const* type = ZixType::typeNode(mostDerived);
  while (in.bytesAvailable() != 0) {
    Name const base = in.nextString();
    if (!type) type = ZixType::typeNode(base);
  }
  if (!type) throwRangeException("no type " + valueToStrep(mostDerived) + " is loaded");
  return *type;
}

Ptr<Entity> readEntity(Ptr<In> const& in) {
  ZixType const& type = readType(*in);
  ConnectionInSizeAnchor const section(*in, in->nextSection(PayloadSection::arguments));
  Ptr<Entity> entity = type.newEntity(in, {}, 1, nullptr);
  in->needEnd();
  return entity;
}

}  // namespace

void Replicas::attach(Ptr<Entity> const& replica) {
  attached_.emplace(replica->keyText(), Attached{replica});
  forEachHolding(*replica, [&](String8 const& holder, Entity& argument) {
    holdings_.emplace(holder, Holding{replica.get(), &argument});
  });
}

bool Replicas::isAttached(Entity const& entity) const {
  return std::ranges::any_of(entriesOf(attached_, entity.keyText()), [&](auto const& each) {
    return each.second.replica == &entity && !each.second.isReplaced;
  });
}

std::vector<Ptr<Entity>> Replicas::all() const {
  std::vector<Ptr<Entity>> replicas = roots_;
  for (auto const& [key, each] : attached_) {
    if (!each.isReplaced) replicas.push_back(each.replica);
  }
  return replicas;
}

StreamAdapter& Replicas::orphan(EntityId id) const {
  StreamAdapter* const adapter = demuxer_.reactor(id);
  if (!adapter || !demuxer_.isPeersId(id) || adapter->standing() != Standing::argument) {
    throw AttrLogEntityException(describe(id) + " is not an orphan of the peer");
  }
  if (!adapter->zixNotifierEntity()) throwInternalException("the adapter's entity is gone");
  return *adapter;
}

/// Only an orphan on which nothing has been built yet can give way, and only to a replica that is
/// like it and not on the stream in another role.
bool Replicas::mayTakePlace(Entity const& replica, Entity const& fresh) const {
  return fresh.references() == 1 && replica.fwkType() == fresh.fwkType() &&
         fresh.fwkType()->builtAlike(replica, fresh) && !demuxer_.roster().isTaken(replica);
}

Ptr<StreamAdapter> Replicas::rebind(StreamAdapter& adapter, Entity& replica, Zix_BitSet flags) {
  EntityId const id = adapter.entityId();
  adapter.doRemountSelf(nullptr);
  Ptr<StreamAdapter> successor = demuxer_.newOrphanAdapter(replica, flags);
  successor->doEntityIdIs(id);
  return successor;
}

void Replicas::receiveOrphan(Ptr<In> const& in) {
  Ptr<Entity> const entity = readEntity(in);
  if (in->nextSection(PayloadSection::entityId) != sizeof(EntityId)) {
    throwRangeException("the section of the entity id has the wrong size");
  }
  EntityId const id = in->nextEntityId();
  in->needEnd();
  demuxer_.checkBindable(id, nullptr);
  Ptr<StreamAdapter> const adapter = demuxer_.newOrphanAdapter(*entity, Zix_BitSet::readOnlyProxy);
  adapter->doEntityIdIs(id);
  markOriginals(*adapter);
}

void Replicas::receiveHolders(In& in) {
  StreamAdapter& adapter = orphan(in.nextEntityId());
  std::vector<String8> holders;
  while (in.bytesAvailable() != 0) holders.push_back(in.nextString());

  for (String8 const& holder : holders) {
    for (auto const& [path, holding] : entriesOf(holdings_, holder)) {
      Entity& held = *holding.argument;
      if (held.zixIsOriginal() || !mayTakePlace(held, *adapter.zixNotifierEntity())) continue;
      // For an attached root, only its offer will say whether it is read-only.
      rebind(adapter, held,
             isAttached(held) ? Zix_BitSet::frameworkHold : Zix_BitSet::readOnlyProxy);
      return;
    }
  }
}

/// Returns the adapter of the attached replica that `adapter` stands for, or else `adapter` itself.
Ptr<StreamAdapter> Replicas::pairRoot(StreamAdapter& adapter) {
  Entity const& root = *adapter.zixNotifierEntity();
  auto const namesakes = entriesOf(attached_, root.keyText());
  auto const found = std::ranges::find_if(namesakes, [&](auto const& each) {
    return each.second.replica == &root || mayTakePlace(*each.second.replica, root);
  });
  if (found == namesakes.end()) {
    for (auto& [key, each] : namesakes)
      each.isReplaced |= each.replica->fwkType() == root.fwkType();
    return &adapter;
  }
  Ptr<Entity> const replica = attached_.extract(found).mapped().replica;
  return replica == &root ? &adapter : rebind(adapter, *replica, {});
}

bool Replicas::receiveOffer(In& in) {
  StreamAdapter& offered = orphan(in.nextEntityId());
  bool const isWritable = in.nextbool();
  in.needEnd();
  Ptr<StreamAdapter> const adapter = pairRoot(offered);
  roots_.emplace_back(adapter->zixNotifierEntity());
  adapter->standingIs(Standing::root);
  adapter->constrainerEntry()->phaseIs(Phase::arriving);
  adapter->zix_bitSet().clear(Zix_BitSet::frameworkHold);
  adapter->zix_bitSet().set(Zix_BitSet::readOnlyProxy, !isWritable);
  return isWritable;
}

void Replicas::receiveComplete(In& in) {
  EntityId const id = in.nextEntityId();
  in.needEnd();
  StreamAdapter const* const adapter = demuxer_.reactor(id);
  Ptr<Entity> const root = adapter ? adapter->zixNotifierEntity() : nullptr;
  if (!root || adapter->standing() != Standing::root ||
      adapter->channelPhase() != Phase::arriving) {
    throw AttrLogEntityException(describe(id) + " is not a root that is arriving");
  }
  adapter->constrainerEntry()->phaseIs(Phase::ready);
  ready_.emplace(root->name(), root);
  dropHoldings(*root);
}

/// The arguments that have not come by now are dead.
void Replicas::dropHoldings(Entity const& root) {
  std::vector<Ptr<Entity>> dropped;  // released last: their listeners may call back
  String8 const path = holderPath(root, root);
  for (auto at = holdings_.lower_bound(path);
       at != holdings_.end() && at->first.view().starts_with(path.view());) {
    auto const each = at++;
    if (each->second.root == &root) dropped.push_back(holdings_.extract(each).mapped().argument);
  }
}

void Replicas::clear() noexcept {
  // Empty first, release afterwards: the entities' listeners may call back.
  auto const attached = std::exchange(attached_, {});
  auto const holdings = std::exchange(holdings_, {});
  auto const roots = std::exchange(roots_, {});
  auto const ready = std::exchange(ready_, {});
}

}  // namespace Zix::NboAttrLog
