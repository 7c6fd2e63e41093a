#pragma once

// An argument stands in no tree by which a new connection could know it, and its name need not be
// unique. It is known by the places at which it is held.

#include <zix/core/Entity.h>

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

namespace Zix::NboAttrLog {

/// A digest of the way from a root to an argument, the same at both ends.
enum class Place : std::uint64_t {};

/// Calls `visit` for each argument of `root` and of all below it, and for their own arguments.
using PlaceVisitor = std::function<void(Place place, Entity const& holder, Entity& argument)>;
void forEachPlace(Entity const& root, PlaceVisitor const& visit);

/// Whether it stands alone and cannot change, so that a peer could do nothing to it.
bool isInert(Entity const& argument);

/// Sets `zixIsBuiltOnReplicas` if that is true of the adapter's entity.
void noteArguments(StreamAdapter const& holder);

/// The places in the trees that this end offers, for as long as a first mirror is under way.
class Holders {
 public:
  /// A root that is already there since the last `clear` is not searched twice.
  void rootIs(Ptr<Entity> const& root) {
    if (roots_.emplace(root.get(), root).second) unsearched_.push_back(root);
  }

  /// As many as fit one record. They are given only once.
  std::vector<Place> take(Entity const& argument);

  void clear() noexcept;

 private:
  struct Held {
    Ptr<Entity> argument;
    std::vector<Place> places;
  };

  void search(Entity const& root);

  /// Every root since the last `clear`, held so that its address names no other.
  std::unordered_map<Entity const*, Ptr<Entity>> roots_;
  std::vector<Ptr<Entity>> unsearched_;
  std::unordered_map<Entity const*, Held> held_;
};

}  // namespace Zix::NboAttrLog
