/*
 * Ties an entity to its parent, its reactors and its path. Weak links go through one shared anchor
 * that is nulled when the entity dies, so a child does not keep its parent alive. Paths are built
 * by climbing those links.
 */
#include <zix/core/Dir.h>
#include <zix/core/Entity.h>
#include <zix/core/SnapshotIterator.h>
#include <zix/core/Strep.h>

#include <utility>

namespace Zix {

Entity::WeakPtr::WeakPtr(Entity* entity) {
  if (!entity) return;
  if (!entity->anchor_) {
    entity->anchor_ = make<Anchor>();
    entity->anchor_->entity = entity;
  }
  anchor_ = entity->anchor_;
}

Entity::Entity(Name name) noexcept : name_(std::move(name)) {}

Entity::~Entity() { zixCutLinks(); }

void Entity::zixCutLinks() noexcept {
  if (anchor_) anchor_->entity = nullptr;
  // Both chains are walked, so no attached reactor is left pointing at a dead entity.
  for (auto* reactor : {reactors_.release(), std::exchange(unlisted_, nullptr)}) {
    for (; reactor; reactor = std::exchange(reactor->next_, nullptr)) reactor->notifier_ = nullptr;
  }
}

void Entity::parentIs(Entity* parent) {
  parent_ = WeakPtr(parent);
  if (parent) return;
  // This happens in the middle of a mutator, so no user's handler may run.
  notifyReactors(*this, parentAttrId_, [](NotifieeConst const& reactor) {
    // Holds the owner through `onParentLost`; reactors other than stream adapters are not told.
    Ptr const owner = reactor.zixReactor();
    if (owner && owner->isStreamAdapter()) owner->onParentLost();
  });
}

String8 Entity::fullName() const {
  String8 key = escapePathSegment(keyText());
  Ptr<Entity> const above = parent();
  if (!above) return key;
  // A directory adds no attribute name: `config` in the nameless root directory gives "/config".
  if (ptrCast<Dir>(above)) return above->fullName() + "/" + key;
  return above->fullName() + "/" + above->attributeString(parentAttrId_) + "/" + key;
}

String8 Entity::attributeString(AttributeId attribute) const {
  switch (attribute) {
    case fwkKeyAttrId: return "fwkKey";
    case nameAttrId: return "name";
    case hasAttrLogInterfaceAttrId: return "zixHasAttrLogInterface";
    default: return format("attribute %d", attribute);
  }
}

// The argument is not looked at: a call with false notifies too.
void Entity::zeroReferencesIs(bool /*zero*/) {
  notifyReactors(*this, zeroReferencesAttrId,
                 [](NotifieeConst& reactor) { reactor.onZeroReferences(); });
}

}  // namespace Zix
