/*
 * Moves a reactor between its notifier's two chains: `reactors_` for registered listeners,
 * `unlisted_` for the others. `unlink` finds the chain from the reactor's present state, so
 * notifier and registration change only between `unlink` and `link`. References are counted apart
 * from this, and only for reactors that are not weak.
 */
#include <zix/core/Entity.h>
#include <zix/core/Notifiee.h>

#include <utility>

namespace Zix {

PtrInterface::NotifieeConst::~NotifieeConst() { attach(nullptr); }

void PtrInterface::NotifieeConst::notifierIs(Ptr<PtrInterface const> const& notifier) {
  attach(dynamic_cast<Entity const*>(notifier.get()));
}

// The former notifier is released last, since that may destroy it and run handlers, which then
// find this reactor already in its new chain.
void PtrInterface::NotifieeConst::attach(Entity const* notifier) {
  if (notifier == notifier_) return;
  unlink();
  Entity const* const former = std::exchange(notifier_, const_cast<Entity*>(notifier));
  link();
  if (weak_) return;
  if (notifier) notifier->referencesInc();
  if (former) former->referencesDec();
}

Name PtrInterface::NotifieeConst::name() const { return notifier_ ? notifier_->name() : Name(); }

void PtrInterface::NotifieeConst::isRegisteredNotifieeIs(bool registered) const {
  if (registered == registered_) return;
  auto& self = const_cast<NotifieeConst&>(*this);
  self.unlink();
  self.registered_ = registered;
  self.link();
}

void PtrInterface::NotifieeConst::isWeakReferenceIs(bool weak) {
  if (std::exchange(weak_, weak) == weak || !notifier_) return;
  if (weak) {
    notifier_->referencesDec();
  } else {
    notifier_->referencesInc();
  }
}

void PtrInterface::NotifieeConst::hasNotificationActiveIs(bool active) {
  if (active == hasNotificationActive()) return;
  PtrInterface::hasNotificationActiveIs(active);
  if (!active) {
    flags_.set(Zix_BitSet::wasRegistered, registered_);
    isRegisteredNotifieeIs(false);
  } else if (flags_.any(Zix_BitSet::wasRegistered)) {
    isRegisteredNotifieeIs(true);
  }
}

// `zixReactor()` may return this reactor while its count is still zero; dropping a plain `Ptr` to
// it would then destroy it, which `LentPtr` does not.
void PtrInterface::NotifieeConst::link() noexcept {
  if (!notifier_) return;
  if (!listed()) {
    next_ = std::exchange(notifier_->unlisted_, this);
  } else if (LentPtr const owner(zixReactor()); owner && owner->role_ == Role::streamAdapter) {
    notifier_->reactors_.pushFront(*this);
  } else {
    notifier_->reactors_.pushBack(*this);
  }
}

void PtrInterface::NotifieeConst::unlink() noexcept {
  if (!notifier_) return;
  if (listed()) {
    notifier_->reactors_.remove(*this);
  } else {
    ListRaw::unchain(notifier_->unlisted_, *this);
  }
}

}  // namespace Zix
