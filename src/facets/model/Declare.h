#pragma once

// What the header of a model type needs. The facets are only declared here, so a program that just
// uses a model includes no wire code and no reflection.

#include <zix/core/Entity.h>

#include <concepts>
#include <typeinfo>

namespace Zix {
namespace NboAttrLog {
class In;
}
/// Selects the constructor that reads a value from a stream.
struct StreamBogon {};
}  // namespace Zix

namespace Facet {

// clang-format off
template <class X> class EntityType;
template <class X> class EntityIf;
template <class V> class ValueType;
template <class V> class ValueIf;
template <class E> class EnumType;
template <class E> class EnumIf;
// clang-format on

/// The base of `X::NotifieeConst`. `Base` is the reactor interface of the base of `X`.
template <class X, class Base = Zix::Entity::NotifieeConst>
class Reactor : public Base {
 public:
  Reactor() noexcept { this->zixFamilyIs(typeid(X)); }

  /// Null while the reactor is not attached to an `X`.
  Zix::Ptr<X const> notifier() const noexcept { return rawNotifier(); }

  void notifierIs(Zix::Ptr<Zix::PtrInterface const> const& notifier) override {
    X const* const entity = Zix::downCast<X const>(notifier.get());
    isAttachedToX_ = entity != nullptr;
    if constexpr (std::same_as<Base, Zix::Entity::NotifieeConst>) {
      this->attach(entity);
    } else {
      Base::notifierIs(notifier);  // it can hear the inherited attributes of any such entity
    }
  }

 protected:
  X const* rawNotifier() const noexcept {
    return isAttachedToX_ ? static_cast<X const*>(this->zixNotifierEntity()) : nullptr;
  }

 private:
  bool isAttachedToX_ = false;
};

/// `X::Notifiee`: a reactor that may change its notifier.
template <class X>
class MutableReactor : public X::NotifieeConst {
 public:
  auto notifier() const noexcept {
    using Notifier = std::remove_cvref_t<decltype(*this->rawNotifier())>;
    return Zix::Ptr(const_cast<Notifier*>(this->rawNotifier()));
  }
};

}  // namespace Facet

/// The members that every entity class has.
#define FACET_ENTITY(X)                                         \
  class NotifieeConst;                                          \
  using Notifiee = Facet::MutableReactor<X>;                    \
  struct Attr;                                                  \
  class ZixNboAttrLogSa;                                        \
  using GenericIf_ = Facet::EntityIf<X>;                        \
  using _Type = Facet::EntityType<X>;                           \
  static Zix::ZixType* _fwkType();                              \
  Zix::ZixType* fwkType() const override { return _fwkType(); } \
  Zix::String8 attributeString(Zix::AttributeId attribute) const override

/// The members that every value class has.
#define FACET_VALUE(V)                                 \
  struct Attr;                                         \
  using GenericIf_ = Facet::ValueIf<V>;                \
  using _Type = Facet::ValueType<V>;                   \
  Zix::ZixType* fwkType() const { return _fwkType(); } \
  static Zix::ZixType* _fwkType()
