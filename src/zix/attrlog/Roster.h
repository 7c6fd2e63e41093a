#pragma once

#include <zix/attrlog/In.h>
#include <zix/attrlog/StreamAdapter.h>
#include <zix/core/Entity.h>

#include <cstdint>
#include <deque>
#include <map>
#include <unordered_map>
#include <vector>

namespace Zix::NboAttrLog {

/// What the end that receives a tree may do with it.
enum class Access : std::uint8_t { readOnly, writable };

/// The entities that stand on a stream without a parent: the roots that either end has offered, and
/// those that came along as constructor arguments. It writes and reads the stream's own records.
class Roster {
 public:
  explicit Roster(Demuxer& demuxer) noexcept : demuxer_(demuxer) {}

  /// Queues an offer. Refuses an entity that is offered, attached or mirrored already.
  void offer(Ptr<Entity> const& root, Access access);

  /// Keeps `replica` until the peer introduces an entity of its type, built from equal arguments.
  void attach(Ptr<Entity> const& replica);

  /// The attached replicas for which nothing has come yet.
  std::vector<Ptr<Entity>> attached() const;

  /// What the peer has offered, in order of arrival.
  std::vector<Ptr<Entity>> const& roots() const noexcept { return roots_; }

  /// Makes the peer know `entity` now. One that belongs to a tree of this stream is announced by
  /// its parent, ahead of its turn, so that the peer gets no second copy. Any other goes as an
  /// orphan that the peer may not change, and stays on the stream while it lives at this end.
  void introduce(Entity& entity);

  /// Queues word that nobody at this end holds an introduced entity any more. A peer that can make
  /// children may name it until that word arrives, so it is kept until the peer has sent it back.
  void forget(EntityId id, Entity* entity);
  /// The entity that is so kept under `id`, or null.
  Ptr<Entity> departing(EntityId id) const;

  bool owes() const noexcept { return !offerQueue_.empty() || !forgotten_.empty(); }

  /// Writes what is queued while there is room.
  void flush();

  /// Applies a record of `EntityId::stream`.
  void receive(AttributeId attribute, Ptr<In> const& in);

  void clear() noexcept;

 private:
  using Attached = std::multimap<Name, Ptr<Entity>>;

  void refuseIfTaken(Entity const& entity, bool mayBeOwnArgument) const;
  Ptr<StreamAdapter> adapterOf(Entity const& entity) const;
  bool belongsToStream(Entity const& entity) const;
  Ptr<StreamAdapter> newAdapter(Entity& entity, Zix_BitSet flags) const;
  Ptr<StreamAdapter> sendOrphan(Entity& entity) const;
  void sendOffer(Entity& root);
  void announceThroughParent(Entity& child);

  void receiveOrphan(Ptr<In> const& in);
  void receiveOffer(In& in);
  void receiveForget(In& in);
  StreamAdapter& peersArgument(EntityId id) const;

  Demuxer& demuxer_;
  std::deque<Ptr<Entity>> offerQueue_;
  /// The members of `offerQueue_` that have not been sent ahead of their turn.
  std::unordered_map<Entity const*, Access> unsentOffers_;
  std::vector<EntityId> forgotten_;
  std::map<EntityId, Ptr<Entity>> departing_;
  /// Whether that end has offered a tree, or been offered a writable one.
  bool thisEndWrites_ = false;
  bool peerWrites_ = false;
  /// How many calls of `introduce` are under way.
  unsigned nesting_ = 0;
  Attached attached_;
  std::vector<Ptr<Entity>> roots_;
};

}  // namespace Zix::NboAttrLog
