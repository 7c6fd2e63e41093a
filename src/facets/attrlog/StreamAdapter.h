#pragma once

// Ties the roads of this folder to the operations that the framework calls on an adapter.

#include <facets/attrlog/Flush.h>
#include <facets/attrlog/Inbound.h>
#include <facets/attrlog/Outbound.h>
#include <facets/attrlog/Sweep.h>
#include <facets/model/Relay.h>

#include <cstdint>
#include <memory>
#include <tuple>
#include <type_traits>
#include <variant>

namespace Facet {

template <class X>
struct AdapterOf {
  using Type = typename X::ZixNboAttrLogSa;
};
template <>
struct AdapterOf<Zix::Entity> {
  using Type = Relayed<Zix::StreamAdapter>;
};

/// Serves all attributes of `X`, the inherited ones too.
template <class X>
class AttributeAdapter : public AdapterOf<BaseOf<X>>::Type {
  using Base = typename AdapterOf<BaseOf<X>>::Type;
  template <class... As>
  using MarkStates = std::tuple<MarkState<As>...>;
  using OwnMarks = typename Filter<OwnRows<X>, isCollection>::template Into<MarkStates>;

 public:
  /// What this end knows of the marks on `X`'s own collection of row `A`.
  template <class A>
  MarkState<A>& marks() {
    if (!marks_) marks_ = std::make_unique<OwnMarks>();
    return std::get<MarkState<A>>(*marks_);
  }
  template <class A>
  MarkState<A>* knownMarks() const noexcept {
    return marks_ ? &std::get<MarkState<A>>(*marks_) : nullptr;
  }

  /// The flow as this type's own, or null.
  auto flowOut() const noexcept {
    return Zix::Ptr(static_cast<typename X::ZixNboAttrLogSa::FlowOut*>(Adapter::flowOut().get()));
  }

  Zix::Ptr<Zix::NboAttrLog::FlowOut> flowOutIs(Zix::Ptr<Out> const& out,
                                               Zix::ConnectDesc const& desc, bool unused,
                                               Zix::AttributeId start) override {
    return Zix::make<typename X::ZixNboAttrLogSa::FlowOut>(out, this, desc, unused, start);
  }

  Zix::AttributeId handleAttrFlowOut(Zix::AttributeId start) override {
    return flush<X>(*this, start);
  }

  void freeResyncState(Zix::Ptr<Zix::NboAttrLog::FlowOut> const& flow) override {
    if (flow) dropParkedState<X>(*flow);
  }

  void zixInstantiateSerialize() override {
    AllRows<X>::forEach([&]<class A>() {
      if constexpr (A::kind == Kind::Child) runHandler<A>(*this);
      if constexpr (A::kind == Kind::Children) resync<A>(*this);
    });
  }

  void doSerializeOrphan() override { writeOrphan<X>(*this); }

  void handleAttrDeserialization(Zix::AttributeId attribute,
                                 Adapter::DeserializationOptions /*options*/,
                                 std::uint32_t payloadLength, Zix::Ptr<In> const& input) override {
    receive<X>(*this, attribute, payloadLength, input.get());
  }

  void handleAttrTransaction(Zix::AttributeId attribute, Adapter::AttrTransactionType type,
                             std::uint32_t argument) override {
    if (!visitRow<ChangingRows<X>>(attribute, [&]<class A>() { transact<A>(*this, type); })) {
      this->doBaseZixNboAttrLogSaMsg();
    }
    Adapter::handleAttrTransaction(attribute, type, argument);
  }

  void doNotification(Zix::AttributeId attribute, void* key) override {
    ChangingRows<X>::forEach([&]<class A>() {
      if constexpr (!isCollection(A::kind)) {
        if (attribute == A::id) runHandler<A>(*this);
      } else if (attribute == A::id || attribute == -A::id) {
        if (!key) Zix::throwRangeException("a notification of a collection needs a key");
        runHandler<A>(*this, *static_cast<typename A::Key const*>(key));
      }
    });
  }

  void syncModeIs(Adapter::SyncMode mode) override {
    Adapter::syncModeIs(mode);
    transactForSyncMode();
  }

  void doRemountSelf(Zix::Ptr<Out> const& out) override {
    Zix::Ptr const held = Zix::keepAlive(*this);
    Adapter::doRemountSelf(out);
    withdrawChildren<X>(*this);
  }

 protected:
  AttributeAdapter(Flags flags, Zix::Ptr<Out> const& out, Zix::PtrInterface* entry)
      : Base(flags, out, entry) {}

  /// Under a received record, resynchronising marks every collection and child, and any other mode
  /// sweeps them.
  void transactForSyncMode() {
    using Type = Adapter::AttrTransactionType;
    if (!this->zix_bitSet().any(Flags::applyingInbound) || !this->isStreamOpen()) return;
    bool const begins = this->syncMode() == Adapter::SyncMode::resynchronising;
    Filter<AllRows<X>, canBeDeleted>::forEach([&]<class A>() {
      this->handleAttrTransaction(A::id, begins ? Type::begin : Type::end, 0);
    });
  }

 private:
  /// Made at the first marker, as most adapters never take one.
  [[no_unique_address]] std::conditional_t<std::tuple_size_v<OwnMarks> == 0, std::monostate,
                                           std::unique_ptr<OwnMarks>> marks_;
};

template <class X>
using StreamAdapterBase =
    std::conditional_t<isVariant<X>, typename AdapterOf<BaseOf<X>>::Type, AttributeAdapter<X>>;

/// The base of `X::ZixNboAttrLogSa`. A variant adds nothing to the adapter of its base but its
/// name.
template <class X>
class StreamAdapter : public StreamAdapterBase<X> {
  using Base = StreamAdapterBase<X>;
  using Whole = typename X::ZixNboAttrLogSa;

 public:
  class ZixNboAttrLogSaAdapter_ final : public Relay<X, Whole> {
   public:
    using Relay<X, Whole>::Relay;

    static Zix::Ptr<ZixNboAttrLogSaAdapter_> ZixNboAttrLogSaAdapter_Is(
        Zix::Ptr<X> const& entity, Zix::Ptr<Whole> const& adapter) {
      return Zix::make<ZixNboAttrLogSaAdapter_>(entity, adapter);
    }
  };

  Zix::ZixType* type() const override { return X::_fwkType(); }
  Zix::Ptr<X> notifier() const noexcept { return static_cast<X*>(this->zixNotifierEntity()); }

 protected:
  StreamAdapter(Flags flags, Zix::Ptr<Out> const& out, Zix::PtrInterface* entry)
      : Base(flags, out, entry) {}

  /// The body of the most derived constructor. Before that, the adapter does not have its handlers.
  void start(Zix::Ptr<X> const& entity) {
    Zix::LentPtr<Whole> const self(static_cast<Whole*>(this));
    this->listenThrough(ZixNboAttrLogSaAdapter_::ZixNboAttrLogSaAdapter_Is(entity, self));
    this->transactForSyncMode();
  }
};

}  // namespace Facet
