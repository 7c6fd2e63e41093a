#pragma once

#include <zix/attrlog/In.h>
#include <zix/attrlog/Place.h>
#include <zix/attrlog/StreamAdapter.h>
#include <zix/core/Entity.h>

#include <map>
#include <unordered_set>
#include <vector>

namespace Zix::NboAttrLog {

/// The receiving side of a `Roster`. Each orphan is first made anew, and then gives its id to the
/// replica from an earlier connection that it turns out to be: a root at its offer, an argument
/// when its holders are named. An argument may so stand for the peer's copy; but an offer may name
/// only what can be the peer's root: a child of the peer's own tree, which it has taken out, or
/// something that has come from the peer, and never what this process alone has had.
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
  bool isAttached(Entity const& entity) const;
  bool isPeersTree(Entity const& root) const;
  /// Throws unless `entity`, which the peer offers under `id`, may be the peer's root.
  void refuseAsRoot(EntityId id, Entity const& entity) const;
  void takeOut(Entity& child);
  Ptr<StreamAdapter> bind(Entity& entity, EntityId id, Zix_BitSet flags);
  Ptr<StreamAdapter> rebind(StreamAdapter& adapter, Entity& replica, Zix_BitSet flags);
  Ptr<StreamAdapter> pairRoot(StreamAdapter& adapter);

  Demuxer& demuxer_;
  /// What the owner attached, by `keyText`, until an offer pairs with it. One that seems replaced
  /// stays, as that may have been a namesake and may still pair.
  std::multimap<String8, Ptr<Entity>> attached_;
  /// Those of `attached_` that are neither offered nor seemingly replaced. `all()` lists them.
  std::unordered_set<Entity const*> awaited_;
  /// The arguments of the attached trees, by each place at which they were held at `attach`. A
  /// holders record that names a place uses its entry up.
  std::multimap<Place, Held> held_;
  /// The peer's offered roots, in order: each stands alone and is a replica or was attached, and
  /// its adapter's standing is `root`.
  std::vector<Ptr<Entity>> roots_;
  /// Those of `roots_` whose first mirror is complete.
  std::multimap<Name, Ptr<Entity>> ready_;
};

}  // namespace Zix::NboAttrLog
