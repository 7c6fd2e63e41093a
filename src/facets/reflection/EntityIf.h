#pragma once

#include <facets/model/Relay.h>
#include <facets/reflection/AttributeOp.h>
#include <facets/reflection/MemberPosition.h>
#include <zix/types/GenericIfEntity.h>

#include <cstdint>
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>

namespace Facet {

/// Serves all attributes of `X`, the inherited ones too.
template <class X>
class AttributeIf : public Relayed<Zix::GenericIfEntity> {
  using Collections = Filter<AllRows<X>, isCollection>;

 public:
  Generic attributeOp(Op const& op, Zix::Ptr<GenericIf const> const& index,
                      Generic const& value) override {
    refuseChangeIfConst(op);
    X& owner = static_cast<X&>(need(obj()));
    Request const request{op.opId, index.get(), value.get(), isConst()};
    Generic result;
    bool const isRow = visitRow<AllRows<X>>(
        op.attributeId, [&]<class A>() { result = operate<A>(owner, request); });
    if (!isRow) return GenericIfEntity::attributeOp(op, index, value);
    return result;
  }

  AttributeIteratorConst attributeIteratorConst(Zix::AttributeId attribute) const override {
    return iterate(attribute, [](X const& owner, auto row) {
      return std::make_unique<MemberPosition<decltype(row)>>(owner);
    });
  }

  AttributeIteratorConst attributeIteratorKeyConst(
      Zix::AttributeId attribute, Zix::Ptr<GenericIf const> const& index) const override {
    return iterate(attribute, [&](X const& owner, auto row) {
      using A = decltype(row);
      return std::make_unique<MemberPosition<A>>(owner, keyOf<A>(index.get()));
    });
  }

  void handleNotification() override {
    Zix::Ptr const self = Zix::keepAlive(*this);
    Zix::AttributeId const pending = pendingAttrId();
    GenericIfEntity::handleNotification();
    ChangingRows<X>::forEach([&]<class A>() {
      if (pending != A::id && pending != pendingSeveral && pending != pendingEverything) return;
      deliverRow<A>(pending == pendingEverything);
    });
  }

 protected:
  explicit AttributeIf(bool isConst) : Relayed(isConst) {}

  /// An attribute has changed, or a collection as a whole, which is never deferred.
  template <class A>
  void handle() {
    if (isCollection(A::kind) || !zixOnAttribute(A::id, nullptr)) onAttribute(A::id);
  }

  template <class A>
  void handle(typename A::Key const& key) {
    auto& pending = std::get<PendingMember<A>>(pendingMembers_);
    if (zixOnAttribute(A::id, &pending.count)) {
      pending.key = key;
    } else {
      Zix::Ptr<GenericIf const> member = genericValue(key, isConst());
      onAttribute(A::id, member);
    }
  }

  Generic fwkKey() const override {
    if constexpr (std::is_void_v<typename X::Attr::FwkKey>) {
      return nullptr;
    } else {
      return genericValue(reflected().fwkKey(), isConst());
    }
  }

 private:
  /// However many changes of a collection are deferred, they cost one key and one byte.
  template <class A>
  struct PendingMember {
    typename A::Key key{};
    std::uint8_t count = 0;
  };
  template <class... As>
  using PendingMembers = std::tuple<PendingMember<As>...>;

  X const& reflected() const { return static_cast<X const&>(need(obj())); }

  AttributeIteratorConst iterate(Zix::AttributeId attribute, auto makePosition) const {
    X const& owner = reflected();
    std::unique_ptr<Position> position;
    visitRow<Collections>(attribute, [&]<class A>() { position = makePosition(owner, A()); });
    if (!position) return GenericIf::attributeIteratorConst(attribute);
    return {this, attribute, std::move(position)};
  }

  template <class A>
  void deliverRow(bool whole) {
    if constexpr (isCollection(A::kind)) {
      auto const pending = std::exchange(std::get<PendingMember<A>>(pendingMembers_), {});
      if (whole || pending.count > 1) {
        runHandler<A>();
      } else if (pending.count == 1) {
        redispatch(A::id, [&] { runHandler<A>(pending.key); });
      }
    } else {
      redispatch(A::id, [&] { runHandler<A>(); });
    }
  }

  /// Calls the interface's own handler of row `A`, which may be an override.
  template <class A>
  void runHandler(auto const&... key) {
    A::tell(static_cast<Handlers<X, AttributeIf>&>(*this), key...);
  }

  typename Collections::template Into<PendingMembers> pendingMembers_;
};

template <class X>
using EntityIfBase =
    std::conditional_t<isVariant<X>, EntityIf<BaseOf<X>>, Handlers<X, AttributeIf<X>>>;

/// `X::GenericIf_`. That of a variant adds nothing to the interface of its base but its name.
template <class X>
class EntityIf : public EntityIfBase<X> {
 public:
  class GenericIf_Adapter_ final : public Relay<X, EntityIf> {
   public:
    using Relay<X, EntityIf>::Relay;

    static Zix::Ptr<GenericIf_Adapter_> GenericIf_Adapter_Is(Zix::Ptr<X> const& entity,
                                                             Zix::Ptr<EntityIf> const& genericIf) {
      return Zix::make<GenericIf_Adapter_>(entity, genericIf);
    }
  };

  /// `entity` may be null.
  EntityIf(Zix::Ptr<X> const& entity, bool isConst) : EntityIfBase<X>(isConst) {
    Zix::LentPtr<EntityIf> const self(this);
    this->listenThrough(GenericIf_Adapter_::GenericIf_Adapter_Is(entity, self));
  }

  /// Over a new root, made from a list that holds its name.
  static Generic genericIfListConstructor(Zix::Ptr<GenericIf const> const& arguments)
    requires X::Attr::isRoot
  {
    auto const [name] = argumentsOf<X>(listOf(arguments.get()), shortNameOf<X>);
    return genericValue(Zix::make<X>(name), false);
  }

  Zix::ZixType* type() const override { return X::_fwkType(); }

  using GenericIf::clone;
  Generic clone() override { return Zix::make<EntityIf>(obj(), this->isConst()); }

  X const* obj() const override { return static_cast<X*>(this->zixNotifierEntity()); }
  X* obj() override { return static_cast<X*>(this->zixNotifierEntity()); }

 protected:
  /// For the interface of a variant, which listens for both.
  explicit EntityIf(bool isConst) : EntityIfBase<X>(isConst) {}
};

}  // namespace Facet
