#include <zix/attrlog/Demuxer.h>
#include <zix/attrlog/Roster.h>
#include <zix/core/ScopeExit.h>
#include <zix/core/Strep.h>
#include <zix/types/ZixType.h>

#include <algorithm>
#include <ranges>
#include <utility>

namespace Zix::NboAttrLog {
namespace {

using Standing = StreamAdapter::Standing;

template <class Map>
auto named(Map& map, Name const& name) {
  auto const [first, last] = map.equal_range(name);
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

void Roster::offer(Ptr<Entity> const& root, Access access) {
  refuseIfTaken(*ValidPtr(root), true);
  offerQueue_.push_back(root);
  unsentOffers_.emplace(root.get(), access);
}

void Roster::attach(Ptr<Entity> const& replica) {
  refuseIfTaken(*ValidPtr(replica), false);
  attached_.emplace(replica->name(), replica);
}

std::vector<Ptr<Entity>> Roster::attached() const {
  auto const replicas = std::views::values(attached_);
  return {replicas.begin(), replicas.end()};
}

void Roster::refuseIfTaken(Entity const& entity, bool mayBeOwnArgument) const {
  if (!entity.zixHasAttrLogInterface()) {
    throwRangeException(valueToStrepOfRawPtr(&entity) + " has no attribute log");
  }
  Ptr<StreamAdapter> const adapter = adapterOf(entity);
  bool const isOwnArgument = adapter && adapter->standing() == Standing::argument &&
                             !demuxer_.isPeersId(adapter->entityId());
  bool const isAttached = std::ranges::any_of(
      named(attached_, entity.name()), [&](auto const& each) { return each.second == &entity; });
  bool const isTaken = adapter ? !(mayBeOwnArgument && isOwnArgument) : belongsToStream(entity);
  if (isTaken || isAttached || unsentOffers_.contains(&entity)) {
    throwRangeException(valueToStrepOfRawPtr(&entity) + " is on this stream already");
  }
}

Ptr<StreamAdapter> Roster::adapterOf(Entity const& entity) const {
  return entity.zixNboAttrLogSa(demuxer_.out());
}

/// Whether an ancestor is on the stream or will be, and would so announce the entity in time.
bool Roster::belongsToStream(Entity const& entity) const {
  Ptr<Entity> const parent = entity.parent();
  if (!parent || !parent->fwkType()->holdsChild(*parent, entity)) return false;
  if (Ptr<StreamAdapter> const adapter = adapterOf(*parent)) {
    return !adapter->zix_bitSet().any(Zix_BitSet::readOnlyProxy);
  }
  return unsentOffers_.contains(parent.get()) || belongsToStream(*parent);
}

void Roster::introduce(Entity& entity) {
  ScopeExit const done([this] { --nesting_; });
  if (++nesting_ > Limits::maxNestedIntroductions) {
    throwRangeException(format("constructor arguments are nested more than %u deep, at %s",
                               Limits::maxNestedIntroductions, entity.fullName().c_str()));
  }
  if (unsentOffers_.contains(&entity)) {
    sendOffer(entity);
  } else if (belongsToStream(entity)) {
    announceThroughParent(entity);
  } else {
    sendOrphan(entity)->isWeakReferenceIs(true);
  }
}

void Roster::announceThroughParent(Entity& child) {
  Ptr<Entity> const parent = child.parent();
  if (!adapterOf(*parent)) introduce(*parent);
  // Made here, as the descriptor has none if its library was loaded with introspection off.
  AttributeId const id = child.parentAttrId();
  parent->fwkType()->childAttrLogIs(make<ZixAttr>(parent->attributeString(id), id), &child,
                                    demuxer_.out());
}

Ptr<StreamAdapter> Roster::newAdapter(Entity& entity, Zix_BitSet flags) const {
  flags.set(demuxer_.adapterFlags().word());
  Ptr<StreamAdapter> adapter = entity.zixNboAttrLogSaIs(
      flags, 1, demuxer_.out(), make<MsgChannel::Constrainer::ZixEntry>().get());
  adapter->standingIs(Standing::argument);
  return adapter;
}

Ptr<StreamAdapter> Roster::sendOrphan(Entity& entity) const {
  Ptr<StreamAdapter> adapter = newAdapter(entity, Zix_BitSet::readOnlyPeer);
  adapter->zixOnInit();
  adapter->doSerializeOrphan();
  return adapter;
}

void Roster::sendOffer(Entity& root) {
  bool const isWritable = unsentOffers_.extract(&root).mapped() == Access::writable;
  Ptr<StreamAdapter> adapter = adapterOf(root);
  if (!adapter) adapter = sendOrphan(root);
  if (adapter->standing() != Standing::argument || demuxer_.isPeersId(adapter->entityId())) {
    throwRangeException("it is on this stream already");
  }
  adapter->standingIs(Standing::root);
  adapter->isWeakReferenceIs(false);
  adapter->zix_bitSet().set(Zix_BitSet::readOnlyPeer, !isWritable);
  demuxer_.out()->nextHeaderIs({EntityId::stream, offerAttrId});
  demuxer_.out() << openToken << adapter->entityId() << isWritable << closeToken;
  thisEndWrites_ = true;
  peerWrites_ |= isWritable;
}

void Roster::forget(EntityId id, Entity* entity) {
  forgotten_.push_back(id);
  if (peerWrites_ && departing_.size() < Limits::maxDeparting) departing_.emplace(id, entity);
}

Ptr<Entity> Roster::departing(EntityId id) const {
  auto const found = departing_.find(id);
  return found != departing_.end() ? found->second : nullptr;
}

void Roster::flush() {
  Ptr<Out> const& out = demuxer_.out();
  for (; !forgotten_.empty() && out->hasSufficientBuffer(); forgotten_.pop_back()) {
    out->nextHeaderIs({EntityId::stream, forgetAttrId});
    out << openToken << forgotten_.back() << closeToken;
  }
  while (!offerQueue_.empty() && out->hasSufficientBuffer()) {
    Ptr<Entity> const root = std::move(offerQueue_.front());
    offerQueue_.pop_front();
    try {
      if (unsentOffers_.contains(root.get())) sendOffer(*root);
    } catch (...) {
      demuxer_.fail(root.get(), offerAttrId);
    }
  }
}

void Roster::receive(AttributeId attribute, Ptr<In> const& in) {
  if (attribute == orphanAttrId) {
    receiveOrphan(in);
  } else if (attribute == offerAttrId) {
    receiveOffer(*in);
  } else if (attribute == forgetAttrId) {
    receiveForget(*in);
  } else {
    demuxer_.skippedRecordsInc(1);
  }
}

void Roster::receiveOrphan(Ptr<In> const& in) {
  Ptr<Entity> entity = readEntity(in);
  if (in->nextSection(PayloadSection::entityId) != sizeof(EntityId)) {
    throwRangeException("the section of the entity id has the wrong size");
  }
  EntityId const id = in->nextEntityId();
  in->needEnd();
  demuxer_.checkBindable(id, nullptr);

  auto const candidates = named(attached_, entity->name());
  auto const replica = std::ranges::find_if(candidates, [&](auto const& each) {
    Entity const& held = *each.second;
    return held.fwkType() == entity->fwkType() && held.fwkType()->builtAlike(held, *entity) &&
           !adapterOf(held);
  });
  if (replica != candidates.end()) entity = attached_.extract(replica).mapped();
  newAdapter(*entity, Zix_BitSet::readOnlyProxy)->doEntityIdIs(id);
}

void Roster::receiveOffer(In& in) {
  StreamAdapter& adapter = peersArgument(in.nextEntityId());
  bool const isWritable = in.nextbool();
  in.needEnd();
  Entity& root = *adapter.zixNotifierEntity();
  // Its owner would take such a replica for a live one.
  for (auto const& [name, held] : named(attached_, root.name())) {
    if (held->fwkType() == root.fwkType() && !root.fwkType()->builtAlike(*held, root)) {
      throw AttrLogEntityException("the replica attached for " + valueToStrepOfRawPtr(&root) +
                                   " was built from other arguments");
    }
  }
  roots_.emplace_back(&root);
  adapter.standingIs(Standing::root);
  adapter.zix_bitSet().set(Zix_BitSet::readOnlyProxy, !isWritable);
  peerWrites_ = true;
  thisEndWrites_ |= isWritable;
}

void Roster::receiveForget(In& in) {
  EntityId const id = in.nextEntityId();
  in.needEnd();
  if (demuxer_.hasLeft(id)) {
    departing_.extract(id);  // released only once it is out of the map, as others may follow it
    return;
  }
  Ptr(&peersArgument(id))->doRemountSelf(nullptr);
  if (thisEndWrites_) forgotten_.push_back(id);
}

StreamAdapter& Roster::peersArgument(EntityId id) const {
  StreamAdapter* const adapter = demuxer_.reactor(id);
  if (!adapter || !demuxer_.isPeersId(id) || adapter->standing() != Standing::argument) {
    throw AttrLogEntityException(describe(id) + " is not an orphan of the peer");
  }
  if (!adapter->zixNotifierEntity()) throwInternalException("the adapter's entity is gone");
  return *adapter;
}

void Roster::clear() noexcept {
  // Empty first, release afterwards: the entities' listeners may call back.
  unsentOffers_.clear();
  forgotten_.clear();
  auto const offers = std::exchange(offerQueue_, {});
  auto const departing = std::exchange(departing_, {});
  auto const attached = std::exchange(attached_, {});
  auto const roots = std::exchange(roots_, {});
}

}  // namespace Zix::NboAttrLog
