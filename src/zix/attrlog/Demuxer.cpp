#include <zix/attrlog/Demuxer.h>
#include <zix/core/ScopeExit.h>
#include <zix/core/Strep.h>

#include <algorithm>
#include <exception>
#include <limits>

namespace Zix::NboAttrLog {
namespace {

// The first side assigns 3, 7, 11 and so on; the second 5, 9, 13.
constexpr std::uint64_t idStep = 4;
constexpr std::uint64_t firstId(Side side) { return side == Side::first ? 3 : 5; }

constexpr char const* theStream = "the stream";

String8 currentReason() {
  try {
    if (std::exception_ptr const error = std::current_exception()) std::rethrow_exception(error);
  } catch (Exception const& error) {
    return error.text();
  } catch (std::exception const& error) {
    return error.what();
  } catch (...) {
    return "an exception of unknown type";
  }
  return "a handler has failed";
}

String8 recordName(Entity const* entity, AttributeId attribute) {
  switch (attribute) {
    case syncModeAttrId: return "sync mode record";
    case orphanAttrId: return "orphan record";
    case offerAttrId: return "offer record";
    case forgetAttrId: return "forget record";
    case completeAttrId: return "complete record";
    case holdersAttrId: return "holders record";
    case wrappedChildAttrId:
    case -wrappedChildAttrId: return "wrapped child record";
    default: break;
  }
  if (!entity || attribute == std::numeric_limits<AttributeId>::min()) {
    return format("attribute %d", attribute);
  }
  return entity->attributeString(std::abs(attribute));
}

MsgHeader readHeader(In& in) {
  in.next<RecordLength>();
  return {in.nextEntityId(), in.nextint(), SizeMode{in.nextU8()},
          in.nextU32(),      in.nextU32(), in.nextU8()};
}

void checkHeader(MsgHeader const& header, std::size_t payloadLength) {
  bool const sizeFits = header.sizeMode == SizeMode::declared
                            ? header.declaredSize == payloadLength
                            : header.sizeMode == SizeMode::open && header.declaredSize == 0;
  if (!sizeFits) throwRangeException("the header's size does not describe the payload");
  bool const codeIsKnown = header.recordCode == 0 || header.recordCode == childInstantiationCode ||
                           header.recordCode == transactionMarkerCode;
  if (!codeIsKnown) throwRangeException(format("%u is not a record code", header.recordCode));
  if (header.reservedByte != 0) throwRangeException("the header's reserved byte is not 0");
  if (static_cast<std::uint64_t>(header.entityId) % 2 == 0) {
    throw AttrLogEntityException(describe(header.entityId) + " can name no entity");
  }
}

}  // namespace

Demuxer::Demuxer(Side side, Zix_BitSet adapterFlags, Limits const& limits, String8 const& peerName)
    : in_(make<In>()),
      out_(make<Out>(limits, peerName, in_)),
      adapterFlags_(adapterFlags),
      nextId_(firstId(side)) {
  in_->demuxerIs(this);
}

Demuxer::~Demuxer() { close(); }

void Demuxer::close() noexcept {
  out_->close();
  in_->demuxerIs(nullptr);
  scheduler_.clear();
  roster_.clear();
  replicas_.clear();
  table_.clear();
}

Ptr<StreamAdapter> Demuxer::newOrphanAdapter(Entity& entity, Zix_BitSet flags) const {
  flags.set(adapterFlags_.word());
  Ptr<StreamAdapter> adapter =
      entity.zixNboAttrLogSaIs(flags, 1, out_, make<MsgChannel::Constrainer::ZixEntry>().get());
  adapter->standingIs(StreamAdapter::Standing::argument);
  return adapter;
}

void Demuxer::reactorIs(StreamAdapter& adapter, EntityId id) {
  if (reactor(id) != &adapter) {
    if (reactor(id)) throw AttrLogEntityException(describe(id) + " is bound to another entity");
    table_.insert(adapter, id);
    adapter.zix_bitSet().set(adapterFlags_.word() & ~Zix_BitSet::notificationBitMask());
  }
  scheduler_.wakeFor(adapter.zixNotifierEntity());
}

Ptr<StreamAdapter> Demuxer::reactorDel(EntityId id) noexcept {
  Ptr<StreamAdapter> adapter = table_.remove(id);
  if (adapter) scheduler_.dropFlowOut(*adapter);
  return adapter;
}

EntityId Demuxer::nextEntityId() noexcept {
  return EntityId{std::exchange(nextId_, nextId_ + idStep)};
}

bool Demuxer::isPeersId(EntityId id) const noexcept {
  return id != EntityId::stream &&
         (static_cast<std::uint64_t>(id) - nextId_) % idStep == idStep / 2;
}

bool Demuxer::hasLeft(EntityId id) const noexcept {
  auto const number = static_cast<std::uint64_t>(id);
  return id != EntityId::stream && number < nextId_ && (nextId_ - number) % idStep == 0 &&
         !reactor(id);
}

void Demuxer::checkBindable(EntityId id, Entity const* present) const {
  StreamAdapter const* const bound = reactor(id);
  if (hasLeft(id)) {
    throw AttrLogEntityException(describe(id) +
                                 " has left the stream: its announcement has crossed its deletion");
  }
  // Of the peer's ids, those that have been on the stream here are known to be void.
  if (!bound && table_.hasHeld(id)) {
    throw AttrLogEntityException(describe(id) +
                                 " has left the stream: the peer announces it again");
  }
  if (!bound && !isPeersId(id)) {
    throw AttrLogEntityException(describe(id) + " is reserved, or both ends have the same side");
  }
  if (bound && (bound->zixNotifierEntity() != present ||
                bound->standing() != StreamAdapter::Standing::child)) {
    throw AttrLogEntityException(describe(id) + " is bound to another entity");
  }
}

bool Demuxer::checkEphemeralEntityDeletion(Entity const& present, EntityId id) const {
  Ptr<StreamAdapter> const adapter = present.zixNboAttrLogSa(out_);
  return adapter && adapter->entityId() != id;
}

void Demuxer::receive(std::span<std::byte const> bytes) {
  if (isBusy_) throwInternalException("a listener cannot feed the stream that is calling it");
  isBusy_ = true;
  ScopeExit const done([this] { isBusy_ = false; });

  while (!bytes.empty() && out_->isOpen()) {
    if (partial_.empty()) {
      std::size_t const length = recordLength(bytes);
      if (length <= bytes.size()) {
        dispatch(bytes.first(length));
        bytes = bytes.subspan(length);
        continue;
      }
    }
    auto const more = bytes.first(std::min(recordLength(partial_) - partial_.size(), bytes.size()));
    partial_.insert(partial_.end(), more.begin(), more.end());
    bytes = bytes.subspan(more.size());
    if (partial_.size() == recordLength(partial_)) {
      dispatch(partial_);
      partial_.clear();
    }
  }
}

/// How many bytes the record at the start of `bytes` has, or at least has if that is not known yet.
/// A length that no record can have stops the stream.
std::size_t Demuxer::recordLength(std::span<std::byte const> bytes) {
  if (bytes.size() < sizeof(RecordLength)) return sizeof(RecordLength);
  RecordLength length = 0;
  std::memcpy(&length, bytes.data(), sizeof length);
  length = bigEndian(length);
  if (length >= headerSize && length <= Limits::maxRecordSize) [[likely]] {
    return length;
  }
  stop(theStream, "record length", format("no record has %u bytes", length));
  return std::numeric_limits<std::size_t>::max();
}

void Demuxer::dispatch(std::span<std::byte const> record) {
  in_->bytesIs(record);
  ScopeExit const done([this] { in_->bytesIs({}); });
  MsgHeader const header = readHeader(*in_);
  Ptr<StreamAdapter> const adapter = reactor(header.entityId);
  try {
    checkHeader(header, in_->bytesAvailable());
    if (adapter) {
      deliver(*adapter, header);
    } else if (header.entityId == EntityId::stream && header.recordCode == 0) {
      roster_.receive(header.attributeId, in_);
    } else {
      skippedRecordsInc(1);
    }
  } catch (...) {
    fail(adapter ? adapter->zixNotifierEntity() : nullptr, header.attributeId);
  }
}

void Demuxer::deliver(StreamAdapter& adapter, MsgHeader const& header) {
  if (header.recordCode != transactionMarkerCode) {
    auto const payloadLength = static_cast<std::uint32_t>(in_->bytesAvailable());
    adapter.handleAttrDeserialization(header.attributeId, {}, payloadLength, nullptr);
    return;
  }
  adapter.checkPeerMayWrite();
  StreamAdapter::AttrTransactionType const type{in_->nextU8()};
  std::uint32_t const argument = in_->nextU32();
  in_->needEnd();
  if (type > StreamAdapter::AttrTransactionType::end) {
    throwRangeException(format("%d is not a kind of marker", static_cast<int>(type)));
  }
  adapter.handleAttrTransaction(header.attributeId, type, argument);
}

void Demuxer::endOfInput() {
  if (!partial_.empty()) stop(theStream, "last record", "the input ends in the middle of a record");
  table_.forEach([&](StreamAdapter& adapter) {
    Entity const* const entity = adapter.zixNotifierEntity();
    if (!entity || adapter.flowIn().aid() == 0) return;
    stop(entity->fullName(), entity->attributeString(adapter.flowIn().aid()),
         "the input ends in the middle of a text");
  });
}

void Demuxer::flush() {
  // Under a record that is being applied, a handler would take what is owed for an echo.
  if (isBusy_) return;
  isBusy_ = true;
  ScopeExit const done([this] { isBusy_ = false; });

  out_->isKeptForFlushIs(false);
  roster_.flush();
  while (scheduler_.hasReady() && out_->hasSufficientBuffer()) {
    Ptr<StreamAdapter> const adapter = &scheduler_.next();
    try {
      scheduler_.flush(*adapter);
    } catch (...) {
      fail(adapter->zixNotifierEntity(), adapter->flowOut() ? adapter->flowOut()->attrId() : 0);
    }
    roster_.sendCompletions();
  }
  // Changes that are written at once could starve a first mirror, so they wait their turn with it.
  out_->isKeptForFlushIs(roster_.owesFirstMirror());
}

void Demuxer::fail(Entity const* entity, AttributeId attribute) {
  stop(entity ? entity->fullName() : theStream, recordName(entity, attribute), currentReason());
}

void Demuxer::stop(String8 const& entity, String8 const& attribute, String8 const& reason) {
  if (!out_->isOpen()) return;
  out_->close();
  failure_.emplace(entity, attribute, reason);
}

}  // namespace Zix::NboAttrLog
