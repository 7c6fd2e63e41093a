#pragma once

#include <zix/attrlog/FlowOut.h>
#include <zix/core/Entity.h>

#include <limits>
#include <map>
#include <optional>

namespace Zix::NboAttrLog {

/// The references of a stream that wait for their target's id. Each is found by its flow and by its
/// target, so that however many wait, nothing else pays for them.
class WaitList {
 public:
  struct Reference {
    FlowOut* flow;
    AttributeId attribute = std::numeric_limits<AttributeId>::min();
    /// Empty unless the reference is a member of a collection.
    Name key{};

    auto operator<=>(Reference const&) const = default;
  };

  bool empty() const noexcept { return byFlow_.empty(); }
  bool contains(Reference const& reference) const { return byFlow_.contains(reference); }

  /// In place of what `reference` has waited for. The target is not held, and never looked at.
  void insert(Reference const& reference, Entity const* target);

  /// Says whether `reference` was in the list.
  bool remove(Reference const& reference);
  void removeAllOf(FlowOut& flow) noexcept;

  /// Removes and returns the reference that has waited longest for `target`.
  std::optional<Reference> removeOneFor(Entity const* target);

  void clear() noexcept;

 private:
  using ByTarget = std::multimap<Entity const*, Reference>;

  ByTarget byTarget_;
  std::map<Reference, ByTarget::iterator> byFlow_;
};

}  // namespace Zix::NboAttrLog
