/*
 * Decodes the values that need a check or a lookup besides their bytes. Each call takes from the
 * front of one span, so calls must follow the order on the wire. Malformed bytes raise
 * `RangeException`, and an id that names nothing here raises `AttrLogEntityException`.
 */
#include <zix/attrlog/Demuxer.h>
#include <zix/attrlog/In.h>
#include <zix/core/Strep.h>

namespace Zix {

bool ByteConnection::In::nextbool() {
  std::uint8_t const byte = nextU8();
  if (byte > 1) throwRangeException(format("%d is not a truth value", byte));
  return byte == 1;
}

void ByteConnection::In::throwTooShort(std::size_t wanted) const {
  throwRangeException(format("record too short: %zu bytes wanted, %zu left", wanted, rest_.size()));
}

void ByteConnection::In::throwTooLong() const {
  throwRangeException(format("record too long: %zu bytes left over", rest_.size()));
}

namespace NboAttrLog {

// If too few bytes are left, this throws with nothing consumed.
EntityId In::peekEntityId() {
  auto const before = rest();
  EntityId const id = nextEntityId();
  bytesIs(before);
  return id;
}

Ptr<Entity> In::nextEntity() {
  EntityId const id = nextEntityId();
  if (id == EntityId::none) return nullptr;
  StreamAdapter const* const adapter = demuxer_ ? demuxer_->reactor(id) : nullptr;
  Ptr<Entity> entity = adapter ? adapter->zixNotifierEntity() : nullptr;
  // A peer may still name an argument whose forgetting it has not confirmed.
  if (!entity && demuxer_) entity = demuxer_->roster().departing(id);
  if (!entity) throw AttrLogEntityException(describe(id) + " is not known on this stream");
  return entity;
}

TextPiece In::nextPiece() {
  TextPiece piece;
  if (bytesAvailable() == 0) return piece;
  piece.offset = nextU32();
  piece.total = nextU32();
  // The view points into the input's own bytes and must not outlive them.
  piece.bytes = nextBytes(bytesAvailable());
  return piece;
}

std::size_t In::nextSection(PayloadSection section) {
  if (PayloadSection{nextU8()} != section) {
    throwRangeException(format("payload section %d is missing", static_cast<int>(section)));
  }
  return nextU16();
}

}  // namespace NboAttrLog
}  // namespace Zix
