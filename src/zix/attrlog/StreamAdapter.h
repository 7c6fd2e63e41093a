#pragma once

#include <zix/attrlog/FlowIn.h>
#include <zix/attrlog/FlowOut.h>
#include <zix/attrlog/MsgChannel.h>
#include <zix/attrlog/Out.h>
#include <zix/core/Entity.h>
#include <zix/types/ZixAttr.h>

#include <cstdint>

namespace Zix {

namespace NboAttrLog {
class AdapterTable;
class FlowScheduler;
}  // namespace NboAttrLog

/// "entity id 7"
String8 describe(EntityId id);

/// Mirrors one entity on one stream. Each entity type derives one that knows its attributes; this
/// base ties it to the stream.
class StreamAdapter : public PtrInterface::NotifieeConst {
 public:
  enum class SyncMode : std::uint8_t {
    streaming = 0,
    synchronised = 1,     ///< The peer has sent the whole entity.
    resynchronising = 2,  ///< The peer sends it again; what it leaves out goes.
  };
  /// Throws `RangeException` for a number that is no mode.
  static SyncMode SyncModeInstance(std::uint32_t number);

  enum class AttrTransactionType : std::uint8_t { begin = 0, abort = 1, end = 2 };

  /// There is one way to read a record so far.
  struct DeserializationOptions {};

  /// How the peer has come to know the entity.
  enum class Standing : std::uint8_t {
    child,     ///< From its parent's announcement.
    argument,  ///< From its orphan record, because a constructor argument names it.
    root,      ///< From its orphan record and an offer.
  };

  /// The type of entity that this class of adapter is for.
  virtual ZixType* type() const = 0;

  /// @name Place on the stream
  /// @{

  Ptr<NboAttrLog::Out> const& nboAttrLogOut() const noexcept { return out_; }

  /// Null if the output belongs to no endpoint, or to a closed one.
  NboAttrLog::Demuxer* streamDemuxer() const noexcept { return out_ ? out_->demuxer() : nullptr; }
  bool isStreamOpen() const noexcept { return streamDemuxer() && out_->isOpen(); }

  /// Whether the stream is closed, or has let go of this adapter.
  bool hasLeftStream() const noexcept;

  /// `EntityId::none` until `zixOnInit` or `doEntityIdIs`.
  EntityId entityId() const noexcept { return id_; }

  /// Enters the stream under a new id of this end, unless it has one.
  void zixOnInit();
  /// Enters the stream under an id that the peer has chosen.
  void doEntityIdIs(EntityId id);

  /// With null, leaves the stream together with the adapters of everything below. With its own
  /// output, stays, and sends all again. It cannot move to another.
  virtual void doRemountSelf(Ptr<NboAttrLog::Out> const& out);

  Standing standing() const noexcept { return standing_; }
  void standingIs(Standing standing) noexcept { standing_ = standing; }

  /// May be null.
  MsgChannel::Constrainer::ZixEntry* constrainerEntry() const noexcept { return entry_.get(); }
  void channelModeIs(MsgChannel::Mode mode) const noexcept {
    if (entry_) entry_->modeIs(mode);
  }
  MsgChannel::Phase channelPhase() const noexcept {
    return entry_ ? entry_->phase() : MsgChannel::Phase::own;
  }

  SyncMode syncMode() const noexcept { return syncMode_; }
  virtual void syncModeIs(SyncMode mode) { syncMode_ = mode; }

  /// @}
  /// @name Sending
  /// @{

  /// Runs the handler of an attribute as if it had changed. `key` points to the key of a
  /// collection's member.
  virtual void doNotification(AttributeId attribute, void* key) = 0;

  /// Announces every child.
  virtual void zixInstantiateSerialize() = 0;

  /// Tells the peer of the entity without a parent: its types, its arguments and its id.
  virtual void doSerializeOrphan() = 0;

  /// Makes the adapter owe all that its entity holds.
  void doThis();

  /// The child sends, and defers, as this adapter does.
  void doFixChildFlags(StreamAdapter& child) const noexcept {
    child.zix_bitSet().merge(zix_bitSet(), Zix_BitSet::sendEnabled | Zix_BitSet::ownFlowControl);
  }

  /// Null while nothing is owed.
  Ptr<NboAttrLog::FlowOut> const& flowOut() const noexcept { return flow_; }

  /// Makes a flow of this adapter's type that owes every attribute from `start` on.
  virtual Ptr<NboAttrLog::FlowOut> flowOutIs(Ptr<NboAttrLog::Out> const& out,
                                             ConnectDesc const& desc, bool unused,
                                             AttributeId start) = 0;

  /// Writes what is owed from `start` on, while there is room. Returns where to go on, and 0 only
  /// if nothing at all is owed.
  virtual AttributeId handleAttrFlowOut(AttributeId start) = 0;

  /// Drops what `flow` has parked for its current attribute, which then starts afresh.
  virtual void freeResyncState(Ptr<NboAttrLog::FlowOut> const& flow) = 0;

  bool isFlushing() const noexcept {
    return zix_bitSet().any(Zix_BitSet::handlingScheduledFlowOut);
  }
  bool continueFlowOut() const noexcept { return out_->hasSufficientBuffer(); }

  /// Whether a change may be written now. It does not overtake changes that only wait for room.
  bool prepareImmediateTransmission(bool noRoom) const noexcept {
    return isFlushing() || (!noRoom && (!flow_ || flow_->isWaiting()));
  }

  void sendTransactionMarker(AttributeId attribute, AttrTransactionType type,
                             std::uint32_t argument) const;

  /// Throws `ReadOnlyException`. `attribute` is null for a type that was not registered.
  [[noreturn]] void doThrowReadOnly(Ptr<ZixAttr const> const& attribute) const;

  /// Stops the stream, so that the change is not lost in silence.
  void onNotificationException(AttributeId attribute) override;

  /// Leaves the stream, and tells the peer if no parent does.
  void onZeroReferences() override;

  /// @}
  /// @name Receiving
  /// @{

  /// With a null `input`, applies the record that the peer has sent. Otherwise reads the record
  /// from `input` and answers it with the attribute's present state.
  virtual void handleAttrDeserialization(AttributeId attribute, DeserializationOptions options,
                                         std::uint32_t payloadLength,
                                         Ptr<NboAttrLog::In> const& input) = 0;

  /// Takes a marker. The base drops a half-received text at an abort marker, and at an end marker
  /// unless the text is a member of a collection.
  virtual void handleAttrTransaction(AttributeId attribute, AttrTransactionType type,
                                     std::uint32_t argument);

  /// Throws `InternalException` if the peer may not change this entity.
  void checkPeerMayWrite() const {
    if (zix_bitSet().any(Zix_BitSet::readOnlyPeer)) [[unlikely]]
      refusePeer();
  }

  /// Skips and counts a record for an attribute that the type does not have.
  void doBaseZixNboAttrLogSaMsg() const noexcept;

  NboAttrLog::FlowIn& flowIn() noexcept { return flowIn_; }

  /// Whether the peer is about to overwrite this text, so that a change of it is not worth sending.
  bool handlingFlowInFor(AttributeId attribute) const noexcept {
    return flowIn_.isJoining(attribute, std::nullopt) && !isFlushing();
  }

  /// @}

 protected:
  StreamAdapter(Zix_BitSet flags, Ptr<NboAttrLog::Out> const& out, PtrInterface* entry);
  ~StreamAdapter() override;

 private:
  friend NboAttrLog::AdapterTable;
  friend NboAttrLog::FlowScheduler;

  void onParentLost() override;
  NboAttrLog::Demuxer& needDemuxer() const;
  [[noreturn]] void refusePeer() const;

  Standing standing_ = Standing::child;
  SyncMode syncMode_ = SyncMode::streaming;
  EntityId id_ = EntityId::none;
  Ptr<NboAttrLog::Out> const out_;
  Ptr<MsgChannel::Constrainer::ZixEntry> const entry_;
  Ptr<NboAttrLog::FlowOut> flow_;
  NboAttrLog::FlowIn flowIn_;
};

/// The adapter for which a member of a reactor list listens, or null if it is no adapter's.
inline StreamAdapter* streamAdapterOf(PtrInterface::NotifieeConst const& reactor) {
  PtrInterface::NotifieeConst* const owner = reactor.zixRawReactor();
  if (!owner || owner->zixRole() != StreamAdapter::Role::streamAdapter) return nullptr;
  return owner->isStreamAdapter() ? static_cast<StreamAdapter*>(owner) : nullptr;
}

/// Calls `each` with every adapter of the entity. `each` must leave the entity's reactors as they
/// are.
template <class Each>
void forEachAdapter(Entity const& entity, Each each) {
  for (auto* reactor = entity.reactors().first(); reactor; reactor = ListRaw::next(*reactor)) {
    if (StreamAdapter* const adapter = streamAdapterOf(*reactor)) each(*adapter);
  }
}

/// The first of the entity's adapters that passes `test`, or null.
template <class Test>
StreamAdapter* findAdapter(Entity const& entity, Test test) {
  for (auto* reactor = entity.reactors().first(); reactor; reactor = ListRaw::next(*reactor)) {
    StreamAdapter* const adapter = streamAdapterOf(*reactor);
    if (adapter && test(*adapter)) return adapter;
  }
  return nullptr;
}

}  // namespace Zix
