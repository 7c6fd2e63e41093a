#pragma once

#include <zix/core/Ptr.h>
#include <zix/core/String8.h>

#include <concepts>
#include <type_traits>
#include <utility>

namespace Zix {

/// A member of a value collection. `Link` is `RbTreeLink` or `HashLink`.
template <class Link, class Key, class Value>
class ValueEntry : public PtrInterface, public Link {
 public:
  ValueEntry(Key key, Value value) noexcept : key_(std::move(key)), value_(std::move(value)) {}

  Key const& fwkKey() const noexcept { return key_; }
  Key const& key() const noexcept { return key_; }
  Value const& value() const noexcept { return value_; }

  /// Tells nobody, and returns the former value. Users call the owning entity's mutator.
  Value zixExchange(Value value) noexcept { return std::exchange(value_, std::move(value)); }

 private:
  Key const key_;
  Value value_;
};

/// A member of a reference collection, keyed by the name of its target, which is never null.
template <class Link, class Target>
class ReferenceEntry : public PtrInterface, public Link {
 public:
  explicit ReferenceEntry(Ptr<Target> target) noexcept : target_(std::move(target)) {}

  Name const& fwkKey() const noexcept { return target_->name(); }
  Name const& key() const noexcept { return fwkKey(); }
  Ptr<Target> const& value() const noexcept { return target_; }

  /// As `ValueEntry::zixExchange`; the new target must bear the same name.
  Ptr<Target> zixExchange(Ptr<Target> target) noexcept {
    return std::exchange(target_, std::move(target));
  }

 private:
  Ptr<Target> target_;
};

/// What a lookup in a map of `V` gives: entities by pointer, values as copies.
template <class V>
using MapValue = std::conditional_t<std::derived_from<V, PtrInterface>, Ptr<V>, V>;

/// What `node` stands for: itself if it is an entity, else its value or target. For no node, null
/// or the zero value.
template <class V, class Node>
MapValue<V> memberValue(Node* node) noexcept {
  if constexpr (std::same_as<Node, V>) {
    return node;
  } else {
    return node ? node->value() : MapValue<V>();
  }
}

}  // namespace Zix
