/*
 * Trees are searched lazily: `rootIs` only queues a root, and the next `take` for another entity
 * walks the queue and files each argument's places under its address. `take` then hands out one
 * argument's list and forgets it. The two free functions judge arguments by their type and their
 * adapters, and do not touch this table.
 */
#include <zix/attrlog/Holders.h>
#include <zix/attrlog/StreamAdapter.h>
#include <zix/types/ZixType.h>

#include <utility>

namespace Zix::NboAttrLog {

bool isInert(Entity const& argument) {
  return !argument.parent() && !argument.fwkType()->canChange();
}

void noteArguments(StreamAdapter const& holder) {
  if (holder.channelPhase() == MsgChannel::Phase::own) return;
  Entity& entity = *holder.zixNotifierEntity();
  bool areReplicas = true;
  entity.fwkType()->forEachArgument(entity, [&](Entity const& argument) {
    Ptr<StreamAdapter> const adapter = argument.zixNboAttrLogSa(holder.nboAttrLogOut());
    // An argument passes if it is inert, or if this stream has an adapter for it that the peer
    // introduced.
    areReplicas &=
        isInert(argument) || (adapter && adapter->channelPhase() != MsgChannel::Phase::own);
  });
  // An entity without arguments also gets here with true.
  if (areReplicas) entity.zixIsBuiltOnReplicasIs(true);
}

void Holders::search(Entity const& root) {
  forEachPlace(root, [&](Place place, Entity const& /*holder*/, Entity& argument) {
    constexpr std::size_t room = Limits::maxRecordSize - headerSize - sizeof(EntityId);
    Held& held = held_[&argument];
    // One that died left its address to this one.
    if (held.argument.get() != &argument) held = {Entity::WeakPtr(&argument), {}};
    if (held.places.size() < room / sizeof place) held.places.push_back(place);
  });
}

std::vector<Place> Holders::take(Entity const& argument) {
  // No root holds itself, so a lone tree without arguments is never searched.
  auto const isOther = [&](Ptr<Entity> const& root) { return root != &argument; };
  for (Ptr<Entity> const& root : unsearched_) {
    if (isOther(root)) search(*root);
  }
  // What may remain is `argument` itself, if it is a root; a `take` for another entity will search
  // it.
  std::erase_if(unsearched_, isOther);

  // An entry left by a dead entity at the same address is removed as well, but yields no places.
  auto node = held_.extract(&argument);
  bool const isSame = node && node.mapped().argument.get() == &argument;
  return isSame ? std::move(node.mapped().places) : std::vector<Place>();
}

void Holders::clear() noexcept {
  // Empty first, release afterwards: the entities' listeners may call back.
  auto const roots = std::exchange(roots_, {});
  auto const unsearched = std::exchange(unsearched_, {});
  auto const held = std::exchange(held_, {});
}

}  // namespace Zix::NboAttrLog
