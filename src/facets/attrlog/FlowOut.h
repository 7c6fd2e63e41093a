#pragma once

#include <facets/model/Schema.h>
#include <zix/attrlog/FlowOut.h>
#include <zix/attrlog/StreamAdapter.h>
#include <zix/core/HashMap.h>
#include <zix/core/RbTreeMap.h>

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <optional>
#include <tuple>
#include <type_traits>
#include <variant>
#include <vector>

namespace Facet {

/// What a flow keeps for the collection of row `A`, and for no other.
template <class A>
class CollectionDebt {
  using Key = typename A::Key;
  using Link = typename A::Field::Link;

 public:
  using Mark = Zix::ValueEntry<Link, Key, bool>;
  using Marks = std::conditional_t<std::same_as<Link, Zix::RbTreeLink>,
                                   Zix::RbTreeMap<Mark, Key, bool>, Zix::HashMap<Mark, Key, bool>>;

  /// The keys whose present state is owed, in the collection's own order.
  Marks dirty;
  /// Where a resynchronisation that has begun goes on.
  std::optional<Key> bookmark;

  /// A first mirror notes which members are left when it first has to stop, and leaves those that
  /// come later to their marks. A source that adds them fast enough could else keep it going for
  /// ever.
  void restIs(typename A::Field::Iterator at) {
    for (rest_.clear(); at; ++at) rest_.push_back(at.key());
    std::ranges::sort(rest_);
  }
  bool isLatecomer(Key const& key) const {
    return dirty.find(key) && !std::ranges::binary_search(rest_, key);
  }

  /// The marked keys that the flush visits: all but the references that wait for their target.
  Marks& due() noexcept {
    if constexpr (mayWait) {
      return due_;
    } else {
      return dirty;
    }
  }
  bool waits(Key const& key) noexcept { return mayWait && dirty.find(key) && !due().find(key); }

  Zix::Ptr<Mark> newMark(Key const& key, bool value) {
    Zix::Ptr<Mark> mark = Zix::make<Mark>(key, value);
    dirty.insert(*mark);
    if (mayWait) due().insert(*Zix::make<Mark>(key, value));
    return mark;
  }
  void markIs(Key const& key, bool value) {
    if (Mark* const mark = dirty.find(key); mark && !waits(key)) {
      mark->zixExchange(value);
    } else {
      newMark(key, value);
    }
  }
  /// Returns the value of the mark, or false if there was none.
  bool markDel(Key const& key) {
    if (mayWait) due().remove(key);
    return Zix::memberValue<bool>(dirty.remove(key).get());
  }
  bool markDel(typename Marks::Iterator const& at) { return at && markDel(at.key()); }

 private:
  static constexpr bool mayWait = A::kind == Kind::References;

  std::vector<Key> rest_;
  [[no_unique_address]] std::conditional_t<mayWait, Marks, std::monostate> due_;
};

/// A view of the word in which a flow has one bit per attribute of `X`. For a collection, set means
/// that no resynchronisation is owed; for any other attribute, that its value is.
template <class X>
class DirtyBits {
 public:
  explicit DirtyBits(std::uint32_t& word) noexcept : word_(word) {}

  std::uint32_t word() const noexcept { return word_; }

  template <class A>
  bool bit() const noexcept {
    return (word_ & mask<A>) != 0;
  }
  template <class A>
  void bitIs(bool on) noexcept {
    word_ = on ? word_ | mask<A> : word_ & ~mask<A>;
  }

 private:
  using Rows = Filter<OwnRows<X>, canChange>;
  static constexpr unsigned firstBit = isDerived<X> ? 0 : 1;
  static_assert(firstBit + Rows::size <= 32, "the word is full");

  template <class A>
  static constexpr std::uint32_t mask = 1U << (firstBit + Rows::template indexOf<A>());

  std::uint32_t& word_;
};

template <class X>
struct FlowBaseOf {
  using Type = typename X::ZixNboAttrLogSa::FlowOut;
};
template <>
struct FlowBaseOf<Zix::Entity> {
  using Type = Zix::NboAttrLog::FlowOut;
};

/// The marks for the attributes that `X` adds to its base.
template <class X>
class FlowOut : public FlowBaseOf<BaseOf<X>>::Type {
  using Base = typename FlowBaseOf<BaseOf<X>>::Type;
  using Rows = Filter<OwnRows<X>, canChange>;
  template <class... As>
  using Debts = std::tuple<CollectionDebt<As>...>;

 public:
  FlowOut(Zix::Ptr<Zix::NboAttrLog::Out> const& out, Zix::Ptr<Zix::StreamAdapter> const& adapter,
          Zix::ConnectDesc const& desc, bool unused, Zix::AttributeId start)
      : Base(out, adapter, desc, unused, start) {
    Rows::forEach([&]<class A>() {
      bool const owed = static_cast<std::uint32_t>(start) <= A::id;
      bits().template bitIs<A>(isCollection(A::kind) ? !owed : owed);
    });
  }

  DirtyBits<X> bits() noexcept { return DirtyBits<X>(word_); }

  template <class A>
  CollectionDebt<A>& debt() noexcept {
    return std::get<CollectionDebt<A>>(debts_);
  }

  /// Marks an attribute, or one key of a collection, or takes the mark off.
  template <class A>
  void owedIs(bool owed, auto const&... key) {
    if constexpr (!isCollection(A::kind)) {
      bits().template bitIs<A>(owed);
    } else if (owed) {
      debt<A>().markIs(key..., true);
    } else {
      debt<A>().markDel(key...);
    }
  }

  Zix::AttributeId firstOwed() const override {
    Zix::AttributeId first = Base::firstOwed();
    Rows::any([&]<class A>() {
      if (first != 0 && first < A::id) return true;
      if (owes<A>()) first = A::id;
      return first == A::id;
    });
    return first;
  }

  void retry(Zix::AttributeId attribute, Zix::Name const& key) override {
    Base::retry(attribute, key);
    visitRow<Rows>(attribute, [&]<class A>() {
      if constexpr (A::kind == Kind::References) debt<A>().markIs(key, true);
    });
  }

 protected:
  std::uint32_t word_ = 0;

 private:
  template <class A>
  bool owes() const noexcept {
    std::uint32_t word = word_;
    bool const bit = DirtyBits<X>(word).template bit<A>();
    if constexpr (isCollection(A::kind)) {
      return !bit || !std::get<CollectionDebt<A>>(debts_).dirty.empty();
    } else {
      return bit;
    }
  }

  [[no_unique_address]] typename Filter<Rows, isCollection>::template Into<Debts> debts_;
};

/// The part of the adapter's flow that has the marks of row `A`, or null if there is no flow.
template <class A>
FlowOut<typename A::Owner>* flowOf(Zix::StreamAdapter const& adapter) noexcept {
  return static_cast<FlowOut<typename A::Owner>*>(adapter.flowOut().get());
}

}  // namespace Facet
