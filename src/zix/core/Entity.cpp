#include <zix/core/Dir.h>
#include <zix/core/Entity.h>
#include <zix/core/SnapshotIterator.h>
#include <zix/core/Strep.h>

#include <utility>

namespace Zix {

struct Entity::Anchor : PtrInterface {
  explicit Anchor(Entity* anchored) noexcept : entity(anchored) {}
  Entity* entity;
};

Entity::Entity(Name name) noexcept : name_(std::move(name)) {}

Entity::~Entity() { zixCutLinks(); }

void Entity::zixCutLinks() noexcept {
  if (anchor_) anchor_->entity = nullptr;
  for (auto* reactor : {reactors_.release(), std::exchange(unlisted_, nullptr)}) {
    for (; reactor; reactor = std::exchange(reactor->next_, nullptr)) reactor->notifier_ = nullptr;
  }
}

Ptr<Entity> Entity::parent() const noexcept { return parent_ ? parent_->entity : nullptr; }

void Entity::parentIs(Entity* parent) {
  if (parent) {
    if (!parent->anchor_) parent->anchor_ = make<Anchor>(parent);
    parent_ = parent->anchor_;
    return;
  }
  parent_ = nullptr;
  // This happens in the middle of a mutator, so no user's handler may run.
  notifyReactors(*this, parentAttrId_, [](NotifieeConst const& reactor) {
    Ptr const owner = reactor.zixReactor();
    if (owner && owner->isStreamAdapter()) owner->onParentLost();
  });
}

String8 Entity::fullName() const {
  String8 key = escapePathSegment(keyText());
  Ptr<Entity> const above = parent();
  if (!above) return key;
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

void Entity::zeroReferencesIs(bool /*zero*/) {
  notifyReactors(*this, zeroReferencesAttrId,
                 [](NotifieeConst& reactor) { reactor.onZeroReferences(); });
}

}  // namespace Zix
