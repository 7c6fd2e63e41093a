#pragma once

#include <zix/attrlog/Place.h>
#include <zix/core/Entity.h>

#include <unordered_map>
#include <vector>

namespace Zix::NboAttrLog {

/// Whether it stands alone and cannot change, so that a peer could do nothing to it.
bool isInert(Entity const& argument);

/// Sets `zixIsBuiltOnReplicas` if that is true of the adapter's entity.
void noteArguments(StreamAdapter const& holder);

/// The places in the trees that this end offers, for as long as a first mirror is under way or an
/// early root is sent as it comes.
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
  /// An early root may wait for long, so what its tree held is not kept alive for it.
  struct Held {
    Entity::WeakPtr argument;
    std::vector<Place> places;
  };

  void search(Entity const& root);

  /// Every root since the last `clear`, held so that its address names no other.
  std::unordered_map<Entity const*, Ptr<Entity>> roots_;
  std::vector<Ptr<Entity>> unsearched_;
  std::unordered_map<Entity const*, Held> held_;
};

}  // namespace Zix::NboAttrLog
