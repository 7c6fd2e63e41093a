#pragma once

// An argument has no place of its own by which a new connection could know it, and its name need
// not be unique. It is known by its holders: the entities that were built on it.

#include <zix/core/Entity.h>

#include <cstddef>
#include <functional>
#include <unordered_map>
#include <vector>

namespace Zix::NboAttrLog {

/// "config/realPsocController/psoc0/", wherever `root` itself stands.
String8 holderPath(Entity const& root, Entity const& entity);

/// Calls `visit` for each argument of `root` and of all below it, and for their own arguments.
void forEachHolding(Entity const& root,
                    std::function<void(String8 const& holder, Entity& argument)> const& visit);

/// For an entity that the peer has introduced, or that stands in a tree of the peer's: marks what
/// is this end's own among its arguments, which the next connection would else take for replicas.
void markOriginals(StreamAdapter const& holder);

/// The holders in the trees that this end offers, for as long as a first mirror is under way. A
/// tree is not searched before somebody asks about another entity than its root.
class Holders {
 public:
  void rootIs(Ptr<Entity> const& root) { unsearched_.push_back(root); }

  /// As many as fit one record. They are given only once.
  std::vector<String8> take(Entity const& argument);

  void clear() noexcept;

 private:
  struct Held {
    Ptr<Entity> argument;
    std::vector<String8> holders;
    std::size_t bytes = 0;
  };

  void search(Entity const& root);

  std::vector<Ptr<Entity>> unsearched_;
  std::unordered_map<Entity const*, Held> held_;
};

}  // namespace Zix::NboAttrLog
