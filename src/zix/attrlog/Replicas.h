#pragma once

#include <zix/attrlog/In.h>
#include <zix/attrlog/StreamAdapter.h>
#include <zix/core/Entity.h>

#include <map>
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
  bool isAttached(Entity const& entity) const;

  /// What the peer has offered, in order of arrival.
  std::vector<Ptr<Entity>> const& roots() const noexcept { return roots_; }
  /// Those of them whose first mirror is complete.
  std::multimap<Name, Ptr<Entity>> const& ready() const noexcept { return ready_; }
  /// The roots, and what is attached.
  std::vector<Ptr<Entity>> all() const;

  /// @name The records of the peer's roster
  /// @{
  void receiveOrphan(Ptr<In> const& in);
  void receiveHolders(In& in);
  /// Says whether this end may write.
  bool receiveOffer(In& in);
  void receiveComplete(In& in);
  /// @}

  /// The adapter of an entity that the peer has introduced and not offered. Throws for any other
  /// id.
  StreamAdapter& orphan(EntityId id) const;

  void clear() noexcept;

 private:
  struct Attached {
    Ptr<Entity> replica;
    /// A root of its type and key has come that was built from other arguments.
    bool isReplaced = false;
  };
  struct Holding {
    Entity const* root;
    Ptr<Entity> argument;
  };

  bool mayTakePlace(Entity const& replica, Entity const& fresh) const;
  Ptr<StreamAdapter> rebind(StreamAdapter& adapter, Entity& replica, Zix_BitSet flags);
  Ptr<StreamAdapter> pairRoot(StreamAdapter& adapter);
  void dropHoldings(Entity const& root);

  Demuxer& demuxer_;
  /// By `keyText`.
  std::multimap<String8, Attached> attached_;
  /// The arguments that the attached trees hold, by the path of the holder.
  std::multimap<String8, Holding> holdings_;
  std::vector<Ptr<Entity>> roots_;
  std::multimap<Name, Ptr<Entity>> ready_;
};

}  // namespace Zix::NboAttrLog
