#pragma once

#include <zix/attrlog/FirstMirrors.h>
#include <zix/attrlog/Holders.h>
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

/// The entities that this end puts on a stream without a parent: the roots that it offers, and
/// those that go along as constructor arguments. It writes the stream's own records.
class Roster {
 public:
  explicit Roster(Demuxer& demuxer) noexcept : demuxer_(demuxer) {}

  /// Queues an offer. Refuses an entity that is offered, attached or mirrored already, and a child
  /// that stands in a tree.
  void offer(Ptr<Entity> const& root, Access access);

  /// Hands `replica` to the stream's `Replicas`, and refuses the same.
  void attach(Ptr<Entity> const& replica);

  /// Whether `entity` is on the stream, or this end is going to put it there.
  bool isTaken(Entity const& entity) const;

  /// Makes the peer know `entity` now, and first all that its record names. One that belongs to a
  /// tree of this stream is announced by its parent, ahead of its turn, so that the peer gets no
  /// second copy. Any other goes as an orphan that the peer may not change, and stays on the stream
  /// while it lives at this end. However long a chain of arguments, this takes no more stack.
  void introduce(Entity& entity);
  /// Introduces every constructor argument of `holder` that has no id yet, so that the record that
  /// names them is written once.
  void introduceArguments(Entity const& holder);

  /// Queues word that nobody at this end holds an introduced entity any more. A peer that can make
  /// children may name it until that word arrives, so it is kept until the peer has sent it back.
  void forget(EntityId id, Entity* entity);
  /// The entity that is so kept under `id`, or null.
  Ptr<Entity> departing(EntityId id) const;

  bool owes() const noexcept;
  /// Whether any offered root has yet to be called complete.
  bool owesFirstMirror() const noexcept;

  /// Writes what is queued while there is room.
  void flush();
  /// The part of that which a flow's turn can add to.
  void sendCompletions();

  /// Applies a record of `EntityId::stream`.
  void receive(AttributeId attribute, Ptr<In> const& in);

  void clear() noexcept;

 private:
  FirstMirrors& firstMirrors() const noexcept;
  void refuseIfTaken(Entity const& entity, bool mayBeOwnArgument) const;
  Ptr<StreamAdapter> adapterOf(Entity const& entity) const;
  bool belongsToStream(Entity const& entity) const;
  Ptr<StreamAdapter> newAdapter(Entity& entity) const;
  void send(AttributeId attribute, EntityId id, auto const&... more) const;
  void sendOrphan(StreamAdapter& adapter);
  void sendOffer(Entity& root);
  void announceThroughParent(Entity& child);

  /// How an entity goes out when it is introduced: offered, announced by its parent, or as an
  /// orphan.
  enum class Route : std::uint8_t { offer, parent, orphan };
  struct Pending {
    Ptr<Entity> entity;
    Route route;
  };
  Route routeOf(Entity const& entity) const;
  /// Writes the records of one entity, all that they name being known.
  void introduceAlone(Pending const& next);
  /// Whether the peer knows the entity by an id.
  bool isKnown(Entity const& entity) const;
  Entity* unknownArgument(Entity const& holder) const;
  /// The first entity that `next` needs to have an id before it goes out: its parent that is to
  /// announce it, or an argument that its record names. Null if there is none.
  ///
  /// For a root that is to be offered, only an offer that must go out before its own. All else
  /// that it needs is introduced within its first mirror, which so waits for it, and an offer in
  /// there would begin one mirror inside another, and so take stack for each.
  Entity* firstNeeded(Pending const& next) const;
  Entity* offerNeededBy(Entity const& root) const;

  void receiveForget(In& in);

  Demuxer& demuxer_;
  std::deque<Ptr<Entity>> offerQueue_;
  /// The members of `offerQueue_` that have not been sent ahead of their turn.
  std::unordered_map<Entity const*, Access> unsentOffers_;
  Holders holders_;
  std::vector<EntityId> forgotten_;
  std::map<EntityId, Ptr<Entity>> departing_;
  /// Whether that end has offered a tree, or been offered a writable one.
  bool thisEndWrites_ = false;
  bool peerWrites_ = false;
};

}  // namespace Zix::NboAttrLog
