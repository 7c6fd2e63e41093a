#include <zix/attrlog/Demuxer.h>
#include <zix/attrlog/Roster.h>
#include <zix/core/Strep.h>
#include <zix/types/ZixType.h>

#include <unordered_set>
#include <utility>

namespace Zix::NboAttrLog {

using Standing = StreamAdapter::Standing;

void Roster::offer(Ptr<Entity> const& root, Access access) {
  // Offered, it would be taken out of the peer's copies of its tree, which the tree's own stream
  // would not mend while this end still holds it there.
  if (treeParentOf(*ValidPtr(root))) {
    throwRangeException(valueToStrepOfRawPtr(root.get()) + " stands in the tree " +
                        valueToStrepOfRawPtr(&treeTopOf(*root)) +
                        ", and so is no root: offer the tree");
  }
  refuseIfTaken(*root, true);
  offerQueue_.push_back(root);
  unsentOffers_.emplace(root.get(), access);
  holders_.rootIs(root);
}

void Roster::attach(Ptr<Entity> const& replica) {
  refuseIfTaken(*ValidPtr(replica), false);
  demuxer_.replicas().attach(replica);
}

void Roster::refuseIfTaken(Entity const& entity, bool mayBeOwnArgument) const {
  if (!entity.zixHasAttrLogInterface()) {
    throwRangeException(valueToStrepOfRawPtr(&entity) + " has no attribute log");
  }
  Ptr<StreamAdapter> const adapter = adapterOf(entity);
  bool const isOwnArgument = adapter && adapter->standing() == Standing::argument &&
                             !demuxer_.isPeersId(adapter->entityId());
  bool const mayBecomeRoot = mayBeOwnArgument && isOwnArgument && !unsentOffers_.contains(&entity);
  if ((isTaken(entity) && !mayBecomeRoot) || demuxer_.replicas().isAwaited(entity)) {
    throwRangeException(valueToStrepOfRawPtr(&entity) + " is on this stream already");
  }
}

bool Roster::isTaken(Entity const& entity) const {
  return adapterOf(entity) || unsentOffers_.contains(&entity) || belongsToStream(entity);
}

Ptr<StreamAdapter> Roster::adapterOf(Entity const& entity) const {
  return entity.zixNboAttrLogSa(demuxer_.out());
}

/// Whether an ancestor is on the stream or will be, and would so announce the entity in time.
bool Roster::belongsToStream(Entity const& entity) const {
  Ptr<Entity> const parent = treeParentOf(entity);
  if (!parent) return false;
  if (Ptr<StreamAdapter> const adapter = adapterOf(*parent)) {
    // While a replica is arriving, it is for the peer to announce its members or to sweep them.
    return !adapter->zix_bitSet().any(Zix_BitSet::readOnlyProxy) &&
           adapter->channelPhase() != MsgChannel::Phase::arriving;
  }
  return unsentOffers_.contains(parent.get()) || belongsToStream(*parent);
}

Roster::Route Roster::routeOf(Entity const& entity) const {
  if (unsentOffers_.contains(&entity)) return Route::offer;
  return belongsToStream(entity) ? Route::parent : Route::orphan;
}

void Roster::introduceArguments(Entity const& holder) {
  while (Entity* const argument = unknownArgument(holder)) introduce(*argument);
}

// Each entity on the list is needed by the one before it. It goes out once all that it needs has
// gone, so that its record is written once, and a chain takes no stack.
void Roster::introduce(Entity& entity) {
  std::vector<Pending> pending{{&entity, routeOf(entity)}};
  while (!pending.empty()) {
    if (Entity* const needed = firstNeeded(pending.back())) {
      pending.push_back({needed, routeOf(*needed)});
      continue;
    }
    Pending const next = std::move(pending.back());
    pending.pop_back();
    if (!isKnown(*next.entity)) introduceAlone(next);  // else what it needed brought it along
  }
}

void Roster::introduceAlone(Pending const& next) {
  Entity& entity = *next.entity;
  switch (next.route) {
    case Route::offer: sendOffer(entity); break;
    case Route::parent: announceThroughParent(entity); break;
    case Route::orphan: {
      Ptr<StreamAdapter> const adapter = newAdapter(entity);
      sendOrphan(*adapter);
      adapter->isWeakReferenceIs(true);
      break;
    }
  }
  // Else the entity that needs it would ask for it again and again.
  if (!isKnown(entity)) throwInternalException(entity.fullName() + " could not be introduced");
}

bool Roster::isKnown(Entity const& entity) const {
  Ptr<StreamAdapter> const adapter = adapterOf(entity);
  return adapter && adapter->entityId() != EntityId::none;
}

Entity* Roster::unknownArgument(Entity const& holder) const {
  Entity* found = nullptr;
  holder.fwkType()->forEachArgument(holder, [&](Entity& argument) {
    if (!found && !isKnown(argument)) found = &argument;
  });
  return found;
}

Entity* Roster::firstNeeded(Pending const& next) const {
  Entity const& entity = *next.entity;
  if (next.route == Route::offer) return offerNeededBy(entity);
  if (next.route == Route::parent) {
    Ptr<Entity> const parent = entity.parent();
    if (!isKnown(*parent)) return parent.get();
  }
  return unknownArgument(entity);
}

// The search goes through all that the root needs, as `firstNeeded` would, and stops at an offer.
Entity* Roster::offerNeededBy(Entity const& root) const {
  Entity* offer = nullptr;
  std::vector<Pending> unsearched;
  std::unordered_set<Entity const*> seen;
  auto const search = [&](Entity& needed) {
    if (isKnown(needed) || !seen.insert(&needed).second) return;
    Route const route = routeOf(needed);
    if (route != Route::offer) {
      unsearched.push_back({&needed, route});
    } else if (!offer) {
      offer = &needed;
    }
  };
  root.fwkType()->forEachArgument(root, search);
  while (!offer && !unsearched.empty()) {
    Pending const next = std::move(unsearched.back());
    unsearched.pop_back();
    if (next.route == Route::parent) search(*next.entity->parent());
    next.entity->fwkType()->forEachArgument(*next.entity, search);
  }
  return offer;
}

void Roster::announceThroughParent(Entity& child) {
  Ptr<Entity> const parent = child.parent();
  // Made here, as the descriptor has none if its library was loaded with introspection off.
  AttributeId const id = child.parentAttrId();
  parent->fwkType()->childAttrLogIs(make<ZixAttr>(parent->attributeString(id), id), &child,
                                    demuxer_.out());
}

Ptr<StreamAdapter> Roster::newAdapter(Entity& entity) const {
  Ptr<StreamAdapter> adapter = demuxer_.newOrphanAdapter(entity, Zix_BitSet::readOnlyPeer);
  adapter->zixOnInit();
  return adapter;
}

/// Writes a record of the stream about the entity `id`.
void Roster::send(AttributeId attribute, EntityId id, auto const&... more) const {
  demuxer_.out()->nextHeaderIs({EntityId::stream, attribute});
  ((demuxer_.out() << openToken << id) << ... << more) << closeToken;
}

void Roster::sendOrphan(StreamAdapter& adapter) {
  adapter.doSerializeOrphan();
  std::vector<Place> const places = holders_.take(*adapter.zixNotifierEntity());
  if (places.empty()) return;
  Ptr<Out> const& out = demuxer_.out();
  out->nextHeaderIs({EntityId::stream, holdersAttrId});
  out << openToken << adapter.entityId();
  for (Place const place : places) out << static_cast<std::uint64_t>(place);
  out << closeToken;
}

void Roster::sendOffer(Entity& root) {
  bool const isWritable = unsentOffers_.extract(&root).mapped() == Access::writable;
  Ptr<StreamAdapter> const known = adapterOf(root);
  Ptr<StreamAdapter> const adapter = known ? known : newAdapter(root);
  if (adapter->standing() != Standing::argument || demuxer_.isPeersId(adapter->entityId())) {
    throwRangeException("it is on this stream already");
  }
  firstMirrors().begin(*adapter, [&] {
    if (known) return adapter->doThis();
    sendOrphan(*adapter);
  });
  adapter->standingIs(Standing::root);
  adapter->isWeakReferenceIs(false);
  adapter->zix_bitSet().set(Zix_BitSet::readOnlyPeer, !isWritable);
  send(offerAttrId, adapter->entityId(), isWritable);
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

FirstMirrors& Roster::firstMirrors() const noexcept { return demuxer_.scheduler().firstMirrors(); }

bool Roster::owes() const noexcept {
  return !offerQueue_.empty() || !forgotten_.empty() || firstMirrors().hasComplete() ||
         firstMirrors().hasDue();
}

bool Roster::owesFirstMirror() const noexcept {
  return !offerQueue_.empty() || firstMirrors().areUnderWay();
}

void Roster::sendCompletions() {
  while (firstMirrors().hasComplete() && demuxer_.out()->hasSufficientBuffer()) {
    EntityId const root = firstMirrors().takeComplete();
    if (demuxer_.reactor(root)) send(completeAttrId, root);
    // The members of an early root go out as they come, and their arguments need their places.
    if (!owesFirstMirror() && !firstMirrors().hasEarly()) holders_.clear();
  }
}

void Roster::flush() {
  Ptr<Out> const& out = demuxer_.out();
  // An early root may wait for long, so the places in its tree are searched once it is due.
  for (Ptr<StreamAdapter> const& root : firstMirrors().beginDue()) {
    if (Entity* const entity = root->zixNotifierEntity()) holders_.rootIs(entity);
  }
  sendCompletions();
  for (; !forgotten_.empty() && out->hasSufficientBuffer(); forgotten_.pop_back()) {
    send(forgetAttrId, forgotten_.back());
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
  Replicas& replicas = demuxer_.replicas();
  switch (attribute) {
    case orphanAttrId: return replicas.receiveOrphan(in);
    case holdersAttrId: return replicas.receiveHolders(*in);
    case completeAttrId: return replicas.receiveComplete(*in);
    case forgetAttrId: return receiveForget(*in);
    case offerAttrId:
      thisEndWrites_ |= replicas.receiveOffer(*in);
      peerWrites_ = true;
      return;
    default: return demuxer_.skippedRecordsInc(1);
  }
}

void Roster::receiveForget(In& in) {
  EntityId const id = in.nextEntityId();
  in.needEnd();
  if (demuxer_.hasLeft(id)) {
    departing_.extract(id);  // released only once it is out of the map, as others may follow it
    return;
  }
  Ptr(&demuxer_.replicas().orphan(id))->doRemountSelf(nullptr);
  if (thisEndWrites_) forgotten_.push_back(id);
}

void Roster::clear() noexcept {
  // Empty first, release afterwards: the entities' listeners may call back.
  unsentOffers_.clear();
  forgotten_.clear();
  auto const offers = std::exchange(offerQueue_, {});
  auto const departing = std::exchange(departing_, {});
  holders_.clear();
}

}  // namespace Zix::NboAttrLog
