/*
 * Ties one entity's adapter to one stream, from entry to departure. The output is fixed at
 * construction; the adapter then enters the demuxer under an id, either this end's next one or one
 * the peer chose, and `doThis` has the scheduler send its state. Losing its parent or its last
 * reference leads to `doRemountSelf(nullptr)`, which takes it off again. The demuxer is looked up
 * through the output at each use, as it is null once the endpoint has closed: entering then
 * throws, while a restart does nothing.
 */
#include <zix/attrlog/Demuxer.h>
#include <zix/attrlog/StreamAdapter.h>
#include <zix/core/Strep.h>

namespace Zix {

using NboAttrLog::Demuxer;

String8 describe(EntityId id) {
  return "entity id " + valueToStrep(static_cast<std::uint64_t>(id));
}

StreamAdapter::SyncMode StreamAdapter::SyncModeInstance(std::uint32_t number) {
  // Compared at full width, before the cast narrows to eight bits: 256 would otherwise become 0
  // and pass as `streaming`. The test needs `resynchronising` to stay the highest mode.
  if (number > static_cast<std::uint32_t>(SyncMode::resynchronising)) {
    throwRangeException(format("%u is not a sync mode", number));
  }
  return static_cast<SyncMode>(number);
}

StreamAdapter::StreamAdapter(Zix_BitSet flags, Ptr<NboAttrLog::Out> const& out, PtrInterface* entry)
    : NotifieeConst(Role::streamAdapter),
      out_(out),
      entry_(downCast<MsgChannel::Constrainer::ZixEntry>(entry)) {
  zix_bitSet() = flags;
  isWeakReferenceIs(flags.any(Zix_BitSet::weakReference));
}

StreamAdapter::~StreamAdapter() {
  if (Demuxer* const demuxer = streamDemuxer()) demuxer->scheduler().dropFlowOut(*this);
}

Demuxer& StreamAdapter::needDemuxer() const {
  Demuxer* const demuxer = streamDemuxer();
  if (!demuxer) throwInternalException("the adapter is on no stream");
  return *demuxer;
}

bool StreamAdapter::hasLeftStream() const noexcept {
  // An adapter with no id yet has not entered, so on an open stream it does not count as having
  // left.
  return !isStreamOpen() || (id_ != EntityId::none && streamDemuxer()->reactor(id_) != this);
}

void StreamAdapter::zixOnInit() {
  if (id_ == EntityId::none) needDemuxer().reactorIs(*this, needDemuxer().nextEntityId());
}

void StreamAdapter::doEntityIdIs(EntityId id) { needDemuxer().reactorIs(*this, id); }

void StreamAdapter::doRemountSelf(Ptr<NboAttrLog::Out> const& out) {
  if (out) {
    if (out != out_) throwRangeException("an adapter stays on the stream for which it was made");
    doThis();
    return;
  }
  hasNotificationActiveIs(false);
  zix_bitSet().clear(Zix_BitSet::sendEnabled);
  // The id may by now lead to another adapter, whose entry must stay. The test also makes a second
  // departure harmless.
  if (Demuxer* const demuxer = streamDemuxer(); demuxer && demuxer->reactor(id_) == this) {
    demuxer->reactorDel(id_);
  }
}

void StreamAdapter::onParentLost() {
  // An argument or a root reached the peer by its own orphan record, so it outlives the loss of a
  // parent.
  if (standing_ == Standing::child) doRemountSelf(nullptr);
}

void StreamAdapter::onZeroReferences() {
  if (standing_ != Standing::child && isStreamOpen()) {
    streamDemuxer()->roster().forget(id_, zixNotifierEntity());
  }
  doRemountSelf(nullptr);
}

void StreamAdapter::onNotificationException(AttributeId attribute) {
  if (Demuxer* const demuxer = streamDemuxer()) demuxer->fail(zixNotifierEntity(), attribute);
}

void StreamAdapter::doThis() {
  if (isStreamOpen()) streamDemuxer()->scheduler().restart(*this);
}

void StreamAdapter::sendTransactionMarker(AttributeId attribute, AttrTransactionType type,
                                          std::uint32_t argument) const {
  using namespace NboAttrLog;
  out_->nextHeaderIs(
      {.entityId = id_, .attributeId = attribute, .recordCode = transactionMarkerCode});
  out_ << openToken << static_cast<std::uint8_t>(type) << argument << closeToken;
}

void StreamAdapter::doThrowReadOnly(Ptr<ZixAttr const> const& attribute) const {
  String8 const what = attribute ? "attribute " + attribute->name() : "an attribute";
  throw ReadOnlyException(what + " of " + valueToStrepOfRawPtr(zixNotifierEntity()) +
                          " was changed, but it is read-only at this end");
}

void StreamAdapter::handleAttrTransaction(AttributeId attribute, AttrTransactionType type,
                                          std::uint32_t /*argument*/) {
  // The end marker of a keyed collection says nothing about the text of one member.
  bool const givesUp = type == AttrTransactionType::abort
                           ? flowIn_.aid() == attribute
                           : type == AttrTransactionType::end && flowIn_.isJoining(attribute, {});
  // An abort matches on the attribute alone, so it also drops the half-received text of a
  // collection's member. A begin marker drops nothing.
  if (givesUp) flowIn_.drop();
}

void StreamAdapter::refusePeer() const {
  Entity const* const entity = zixNotifierEntity();
  throwInternalException("write-update from readonly proxy: " + (entity ? entity->fullName() : "") +
                         " peerName: " + out_->peerName());
}

void StreamAdapter::doBaseZixNboAttrLogSaMsg() const noexcept {
  if (Demuxer* const demuxer = streamDemuxer()) demuxer->skippedRecordsInc(1);
}

}  // namespace Zix
