#include <zix/attrlog/Demuxer.h>
#include <zix/attrlog/Holders.h>
#include <zix/attrlog/Replicas.h>
#include <zix/core/ScopeExit.h>
#include <zix/core/Strep.h>
#include <zix/types/ZixType.h>

#include <algorithm>
#include <ranges>
#include <utility>

namespace Zix::NboAttrLog {
namespace {

using MsgChannel::Phase;
using Standing = StreamAdapter::Standing;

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
  entity->zixIsReplicaIs(true);
  return entity;
}

}  // namespace

void Replicas::attach(Ptr<Entity> const& replica) {
  attached_.emplace(replica->keyText(), replica);
  awaited_.insert(replica.get());
  forEachPlace(*replica, [&](Place place, Entity const& holder, Entity& argument) {
    bool const isReplica = holder.zixIsBuiltOnReplicas() || isInert(argument);
    held_.emplace(place, Held{Entity::WeakPtr(&argument), isReplica});
  });
}

std::vector<Ptr<Entity>> Replicas::all() const {
  std::vector<Ptr<Entity>> replicas = roots_;
  for (auto const& [key, replica] : attached_) {
    if (isAwaited(*replica)) replicas.push_back(replica);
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

/// Only an orphan that nothing but its adapter holds yet can give way, and only to a replica that
/// is like it and not on the stream in another role.
bool Replicas::mayTakePlace(Entity const& replica, Entity const& fresh) const {
  return fresh.references() == 1 && replica.fwkType() == fresh.fwkType() &&
         fresh.fwkType()->builtAlike(replica, fresh) && !demuxer_.roster().isTaken(replica);
}

Ptr<StreamAdapter> Replicas::bind(Entity& entity, EntityId id, Zix_BitSet flags) {
  Ptr<StreamAdapter> adapter = demuxer_.newOrphanAdapter(entity, flags);
  adapter->constrainerEntry()->phaseIs(Phase::introduced);
  adapter->doEntityIdIs(id);
  noteArguments(*adapter);
  return adapter;
}

Ptr<StreamAdapter> Replicas::rebind(StreamAdapter& adapter, Entity& replica, Zix_BitSet flags) {
  EntityId const id = adapter.entityId();
  adapter.doRemountSelf(nullptr);
  return bind(replica, id, flags);
}

void Replicas::receiveOrphan(Ptr<In> const& in) {
  Ptr<Entity> const entity = readEntity(in);
  if (in->nextSection(PayloadSection::entityId) != sizeof(EntityId)) {
    throwRangeException("the section of the entity id has the wrong size");
  }
  EntityId const id = in->nextEntityId();
  in->needEnd();
  demuxer_.checkBindable(id, nullptr);
  bind(*entity, id, Zix_BitSet::readOnlyProxy);
}

void Replicas::receiveHolders(In& in) {
  StreamAdapter& adapter = orphan(in.nextEntityId());
  std::vector<Place> places;
  while (in.bytesAvailable() != 0) places.push_back(Place{in.next<std::uint64_t>()});

  // Each place uses up one entry, so namesakes are paired in order and none is tried twice.
  Ptr<Entity> replica;
  for (Place const place : places) {
    auto const found = held_.lower_bound(place);
    if (found == held_.end() || found->first != place) continue;
    Held const held = held_.extract(found).mapped();
    Ptr<Entity> const argument = replica ? nullptr : held.argument.get();
    if (argument && (held.isReplica || isAwaited(*argument)) &&
        mayTakePlace(*argument, *adapter.zixNotifierEntity())) {
      replica = argument;
    }
  }
  if (!replica) return;
  // For an attached root, only its offer will say whether it is read-only.
  rebind(adapter, *replica,
         isAwaited(*replica) ? Zix_BitSet::frameworkHold : Zix_BitSet::readOnlyProxy);
}

bool Replicas::isAttached(Entity const& entity) const {
  auto const [first, last] = attached_.equal_range(entity.keyText());
  return std::any_of(first, last, [&](auto const& each) { return each.second == &entity; });
}

/// Whether `root` is a tree of this peer's: one that it has offered, or that the owner has attached
/// for it.
bool Replicas::isPeersTree(Entity const& root) const {
  return isAttached(root) ||
         std::ranges::any_of(roots_, [&](auto const& each) { return each == &root; });
}

/// A holders record may have given the orphan's id to an argument that stands in a tree, or that is
/// this end's own and cannot change: either may stand for the peer's copy. Of those only what has
/// come from the peer, or has stood in a tree of the peer's, may become its root; and a child only
/// if its tree is this peer's, or is itself a child that has been removed, which no stream mirrors.
void Replicas::refuseAsRoot(EntityId id, Entity const& entity) const {
  String8 const what = describe(id) + " is " + valueToStrepOfRawPtr(&entity);
  Entity const& top = treeTopOf(entity);
  bool const isRemoved = top.parentAttrId() != 0;
  if (&top != &entity && !isRemoved && !isPeersTree(top)) {
    throw AttrLogEntityException(what + ", which stands in a tree that is not the peer's, and so " +
                                 "no root of the peer's");
  }
  if (!entity.zixIsReplica() && !isAttached(entity)) {
    throw AttrLogEntityException(what + ", this end's own, and so no root of the peer's");
  }
}

/// The peer offers a child of its own tree: it has taken it out, as the next resynchronisation of
/// the parent would show. So the child is taken out here first, and the peer is not told again.
void Replicas::takeOut(Entity& child) {
  // The listeners that hear of it may close the stream, and drop all else that holds the child.
  Ptr<Entity> const held = &child;
  Ptr<Entity> const parent = treeParentOf(child);
  if (!parent) return;
  Ptr<StreamAdapter> const adapter = parent->zixNboAttrLogSa(demuxer_.out());
  ScopeExit const done([&] {
    if (adapter) adapter->zix_bitSet().clear(Zix_BitSet::applyingInbound);
  });
  if (adapter) adapter->zix_bitSet().set(Zix_BitSet::applyingInbound);
  parent->fwkType()->childDel(*parent, child);
  if (child.parent() == parent) {
    throwInternalException(valueToStrepOfRawPtr(&child) + " stays in its tree");
  }
}

/// Returns the adapter of the attached replica that `adapter` stands for, or else `adapter` itself.
Ptr<StreamAdapter> Replicas::pairRoot(StreamAdapter& adapter) {
  Entity const& root = *adapter.zixNotifierEntity();
  auto const [first, last] = attached_.equal_range(root.keyText());
  auto const found = std::find_if(first, last, [&](auto const& each) {
    return each.second == &root || mayTakePlace(*each.second, root);
  });
  if (found == last) {
    for (auto const& [key, namesake] : std::ranges::subrange(first, last)) {
      if (namesake->fwkType() == root.fwkType()) awaited_.erase(namesake.get());
    }
    return &adapter;
  }
  Ptr<Entity> const replica = attached_.extract(found).mapped();
  awaited_.erase(replica.get());
  return replica == &root ? &adapter : rebind(adapter, *replica, {});
}

bool Replicas::receiveOffer(In& in) {
  EntityId const id = in.nextEntityId();
  StreamAdapter& offered = orphan(id);
  bool const isWritable = in.nextbool();
  in.needEnd();
  refuseAsRoot(id, *offered.zixNotifierEntity());
  Ptr<StreamAdapter> const kept = &offered;
  takeOut(*offered.zixNotifierEntity());
  if (demuxer_.reactor(id) != &offered) return false;  // a listener has closed the stream
  Ptr<StreamAdapter> const adapter = pairRoot(offered);
  roots_.emplace_back(adapter->zixNotifierEntity());
  roots_.back()->zixIsArrivingIs(true);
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
  // The streams that relay it have sent it as it came, and now send it once more, whole.
  root->zixIsArrivingIs(false);
  forEachAdapter(*root, [](StreamAdapter& relaying) {
    if (Demuxer* const demuxer = relaying.streamDemuxer()) {
      demuxer->scheduler().firstMirrors().arrived(relaying);
    }
  });
}

void Replicas::clear() noexcept {
  // Empty first, release afterwards: the entities' listeners may call back.
  awaited_.clear();
  held_.clear();
  auto const attached = std::exchange(attached_, {});
  auto const roots = std::exchange(roots_, {});
  auto const ready = std::exchange(ready_, {});
}

}  // namespace Zix::NboAttrLog
