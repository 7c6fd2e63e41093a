#pragma once

#include <zix/attrlog/Holders.h>
#include <zix/attrlog/In.h>
#include <zix/attrlog/StreamAdapter.h>
#include <zix/core/Entity.h>

#include <map>
#include <unordered_set>
#include <vector>

namespace Zix::NboAttrLog {

/// The receiving side of a `Roster`. Each orphan is first made anew, and then gives its id to the
/// replica from an earlier connection that it turns out to be: a root at its offer, an argument
/// when its holders are named.
class Replicas {
 public:
  explicit Replicas(Demuxer& demuxer) noexcept : demuxer_(demuxer) {}

  void attach(Ptr<Entity> const& replica);
  /// Whether `entity` is attached, and has been neither offered nor replaced.
  bool isAwaited(Entity const& entity) const { return awaited_.contains(&entity); }

  /// What the peer has offered, in order of arrival.
  std::vector<Ptr<Entity>> const& roots() const noexcept { return roots_; }
  /// Those of them whose first mirror is complete.
  std::multimap<Name, Ptr<Entity>> const& ready() const noexcept { return ready_; }
  /// The roots, and what is awaited.
  std::vector<Ptr<Entity>> all() const;

  /// @name The records of the peer's roster
  /// @{
  void receiveOrphan(Ptr<In> const& in);
  void receiveHolders(In& in);
  /// Says whether this end may write.
  bool receiveOffer(In& in);
  void receiveComplete(In& in);
  /// @}

  /// The adapter of an entity that the peer has introduced and not offered. Throws if it is none.
  StreamAdapter& orphan(EntityId id) const;

  void clear() noexcept;

 private:
  /// An argument that an attached tree holds.
  struct Held {
    Entity::WeakPtr argument;
    /// False for what may be this process's own, which no peer is to overwrite.
    bool isReplica;
  };

  bool mayTakePlace(Entity const& replica, Entity const& fresh) const;
  Ptr<StreamAdapter> bind(Entity& entity, EntityId id, Zix_BitSet flags);
  Ptr<StreamAdapter> rebind(StreamAdapter& adapter, Entity& replica, Zix_BitSet flags);
  Ptr<StreamAdapter> pairRoot(StreamAdapter& adapter);

  Demuxer& demuxer_;
  /// By `keyText`, until it is offered. One that seems replaced stays, as that may have been a
  /// namesake.
  std::multimap<String8, Ptr<Entity>> attached_;
  std::unordered_set<Entity const*> awaited_;
  std::multimap<Place, Held> held_;
  std::vector<Ptr<Entity>> roots_;
  std::multimap<Name, Ptr<Entity>> ready_;
};

}  // namespace Zix::NboAttrLog
