#pragma once

// A stream adapter or a generic interface does not stand in its entity's reactor list itself. It
// owns a relay that does, and that passes each notification on to the function of the same name.

#include <facets/model/Schema.h>
#include <zix/core/Entity.h>
#include <zix/types/ZixType.h>

#include <concepts>
#include <utility>

namespace Facet {

template <class X, class Target>
class RelayCore : public X::Notifiee {
 public:
  /// Null once the target is gone.
  Zix::Ptr<Target> zixReactorAdapter() const noexcept { return target(); }
  void zixReactorAdapterIs(Zix::Ptr<Target> const& target) noexcept {
    this->zixRawReactorIs(target.get());
  }

  /// Switches the target too, unless the relay is marked for deletion.
  void hasNotificationActiveIs(bool active) override {
    if (active == this->hasNotificationActive()) return;
    X::Notifiee::hasNotificationActiveIs(active);
    if (target() && !this->zixMarkedForDeletion()) target()->hasNotificationActiveIs(active);
  }

  void zixDoZombieReactors(bool zombie) override {
    if (zombie == this->zixMarkedForDeletion()) return;
    if (this->zixNotifierEntity()) hasNotificationActiveIs(!zombie);
    this->zixMarkedForDeletionIs(zombie);
  }

  void onNotificationException(Zix::AttributeId attribute) override {
    if (target()) target()->onNotificationException(attribute);
  }

  void onZeroReferences() override {
    if (Zix::Ptr<Target> const held = target()) held->onZeroReferences();
    hasNotificationActiveIs(false);
  }

 protected:
  template <class A>
  void handle(auto const&... key) {
    // Mutators name the member, and that is all that a stream needs.
    constexpr bool isWholeCollection = isCollection(A::kind) && sizeof...(key) == 0;
    if constexpr (!isWholeCollection || !std::derived_from<Target, Zix::StreamAdapter>) {
      if (target()) A::tell(*target(), key...);
    }
  }

 private:
  /// Every notification passes here, so the call is not a virtual one.
  Target* target() const noexcept { return static_cast<Target*>(X::Notifiee::zixRawReactor()); }
};

/// Listens to an `X`, weakly, for a `Target` that owns it.
template <class X, class Target>
class Relay : public Handlers<X, RelayCore<X, Target>> {
 public:
  Relay(Zix::Ptr<X> const& entity, Zix::Ptr<Target> const& target) {
    this->zixReactorAdapterIs(target);
    this->isWeakReferenceIs(true);
    this->isRegisteredNotifieeIs(true);
    this->notifierIs(entity);
  }
};

/// The side of the target. `Base` is a reactor that has a `type()`.
template <class Base>
class Relayed : public Base {
 public:
  void notifierIs(Zix::Ptr<Zix::PtrInterface const> const& notifier) override {
    auto const* entity = dynamic_cast<Zix::Entity const*>(notifier.get());
    if (entity && !entity->fwkType()->derivesFrom(this->type())) entity = nullptr;
    relay_->notifierIs(entity);
    this->attach(entity);
    this->isRegisteredNotifieeIs(false);
  }

  void hasNotificationActiveIs(bool active) override {
    if (active == this->hasNotificationActive()) return;
    Base::hasNotificationActiveIs(active);
    relay_->hasNotificationActiveIs(active);
  }

  void zixDoZombieReactors(bool zombie) override {
    if (zombie == this->zixMarkedForDeletion()) return;
    relay_->zixDoZombieReactors(zombie);
    this->zixMarkedForDeletionIs(zombie);
  }

 protected:
  using Base::Base;

  /// A walk may hold the relay for a little longer.
  ~Relayed() override {
    if (!relay_) return;
    relay_->isRegisteredNotifieeIs(false);
    relay_->notifierIs(nullptr);
    relay_->zixRawReactorIs(nullptr);
  }

  /// The most derived constructor calls this, so there is one relay however many layers there are.
  void listenThrough(Zix::Ptr<Zix::Entity::NotifieeConst> relay) {
    relay_ = std::move(relay);
    this->attach(relay_->zixNotifierEntity());
  }

 private:
  Zix::Ptr<Zix::Entity::NotifieeConst> relay_;
};

}  // namespace Facet
