#pragma once

#include <zix/attrlog/AttrLogException.h>
#include <zix/attrlog/Wire.h>
#include <zix/core/Entity.h>
#include <zix/core/Ptr.h>

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

namespace Zix {

class ConnectionInSizeAnchor;

namespace ByteConnection {

/// Reads big-endian values from bytes that somebody else owns. A read past the end throws
/// `RangeException`.
class In : public PtrInterface {
 public:
  void bytesIs(std::span<std::byte const> bytes) noexcept { rest_ = bytes; }
  std::size_t bytesAvailable() const noexcept { return rest_.size(); }

  std::string_view nextBytes(std::size_t size) {
    if (size > rest_.size()) [[unlikely]]
      throwTooShort(size);
    std::string_view const bytes(reinterpret_cast<char const*>(rest_.data()), size);
    rest_ = rest_.subspan(size);
    return bytes;
  }

  template <std::unsigned_integral T>
  T next() {
    T value;
    std::memcpy(&value, nextBytes(sizeof value).data(), sizeof value);
    return NboAttrLog::bigEndian(value);
  }

  std::uint8_t nextU8() { return next<std::uint8_t>(); }
  std::uint16_t nextU16() { return next<std::uint16_t>(); }
  std::uint32_t nextU32() { return next<std::uint32_t>(); }
  std::int32_t nextint() { return static_cast<std::int32_t>(nextU32()); }
  double nextdouble() { return std::bit_cast<double>(next<std::uint64_t>()); }
  bool nextbool();
  String8 nextString() { return nextBytes(nextU16()); }

  /// A record is refused whole if it holds more than it should, so call this before applying it.
  void needEnd() const {
    if (!rest_.empty()) [[unlikely]]
      throwTooLong();
  }

 protected:
  std::span<std::byte const> rest() const noexcept { return rest_; }

 private:
  friend ConnectionInSizeAnchor;

  [[noreturn]] void throwTooShort(std::size_t wanted) const;
  [[noreturn]] void throwTooLong() const;

  std::span<std::byte const> rest_;
};

}  // namespace ByteConnection

/// For its lifetime, the input ends after `size` bytes. Afterwards reading goes on behind them.
class ConnectionInSizeAnchor {
 public:
  ConnectionInSizeAnchor(ByteConnection::In& in, std::size_t size) : in_(in) {
    std::span<std::byte const> const whole = in.rest_;
    in.nextBytes(size);
    behind_ = in.rest_;
    in.rest_ = whole.first(size);
  }
  ConnectionInSizeAnchor(ConnectionInSizeAnchor const&) = delete;
  ConnectionInSizeAnchor& operator=(ConnectionInSizeAnchor const&) = delete;
  ~ConnectionInSizeAnchor() { in_.rest_ = behind_; }

 private:
  ByteConnection::In& in_;
  std::span<std::byte const> behind_;
};

namespace NboAttrLog {

class Demuxer;

/// Part of a text. It says where it belongs, so that two texts can never be joined.
struct TextPiece {
  std::uint32_t offset = 0;
  std::uint32_t total = 0;
  std::string_view bytes;
};

/// The reading side of an attribute log.
class In : public ByteConnection::In {
 public:
  /// The table in which ids are looked up. Without one, only the id of no entity can be read.
  Demuxer* demuxer() const noexcept { return demuxer_; }
  void demuxerIs(Demuxer* demuxer) noexcept { demuxer_ = demuxer; }

  EntityId nextEntityId() { return EntityId{next<std::uint64_t>()}; }
  EntityId peekEntityId();

  /// The entity that the next id names, or null for the id of no entity.
  Ptr<Entity> nextEntity();
  template <class T>
  Ptr<T> nextEntity() {
    Ptr<Entity> const entity = nextEntity();
    Ptr<T> typed = ptrCast<T>(entity);
    if (entity && !typed) throw AttrLogEntityException("Entity is the wrong type");
    return typed;
  }

  /// Takes all that is left. Nothing at all is the empty text.
  TextPiece nextPiece();

  /// Requires the start of `section`, and returns its size.
  std::size_t nextSection(PayloadSection section);

 private:
  Demuxer* demuxer_ = nullptr;
};

}  // namespace NboAttrLog
}  // namespace Zix
