#pragma once

#include <zix/attrlog/In.h>
#include <zix/attrlog/Limits.h>
#include <zix/attrlog/Wire.h>
#include <zix/core/Ptr.h>
#include <zix/core/String8.h>

#include <bit>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

namespace Zix {

/// The full name of a type, in an orphan record.
struct TypeId {
  Name fullName;
};

namespace NboAttrLog {

enum class TransactToken : std::uint8_t { open = 1, close = 3 };
inline constexpr TransactToken openToken = TransactToken::open;
inline constexpr TransactToken closeToken = TransactToken::close;

/// The writing side of an attribute log: a buffer of whole records. A record is written as its
/// header, `openToken`, its values and `closeToken`; one that never gets its `closeToken` leaves
/// nothing behind.
class Out : public PtrInterface {
 public:
  explicit Out(Limits const& limits = {}, String8 peerName = {}, Ptr<In> reverseLog = nullptr);

  Limits const& limits() const noexcept { return limits_; }
  String8 const& peerName() const noexcept { return peerName_; }
  /// What the same peer sends, or null.
  Ptr<In> const& reverseLog() const noexcept { return reverseLog_; }
  /// Null if the output belongs to no endpoint, or to a closed one.
  Demuxer* demuxer() const noexcept { return reverseLog_ ? reverseLog_->demuxer() : nullptr; }

  /// @name Room
  /// @{
  bool isOpen() const noexcept { return isOpen_; }
  void close() noexcept {
    isOpen_ = false;
    room_ = 0;
  }

  /// While it is kept for the next flush, the output seems full.
  void isKeptForFlushIs(bool kept) noexcept {
    room_ = isOpen_ && !kept ? limits_.outputBufferSize : 0;
  }

  std::size_t freeBytes() const noexcept { return tail_ < room_ ? room_ - tail_ : 0; }
  /// The size of a record that carries a full piece of text: 32768, unless the buffer is small.
  std::size_t maxMessageSize() const noexcept { return maxMessageSize_; }
  bool hasSufficientBuffer() const noexcept { return freeBytes() >= maxMessageSize_; }

  /// @}
  /// @name Writing
  /// @{

  /// Begins a record, and gives up any that is unfinished.
  void nextHeaderIs(MsgHeader const& header) {
    if (capacity_ - tail_ < Limits::maxRecordSize) [[unlikely]]
      grow();
    std::byte* at = buffer_.get() + tail_ + sizeof(RecordLength);
    at = store(at, static_cast<std::uint64_t>(header.entityId));
    at = store(at, static_cast<std::uint32_t>(header.attributeId));
    at = store(at, static_cast<std::uint8_t>(header.sizeMode));
    at = store(at, header.declaredSize);
    at = store(at, header.recordCode);
    cursor_ = store(at, header.reservedByte);
    recordEnd_ = cursor_;
    section_ = nullptr;
  }

  void tokenIs(TransactToken token) {
    if (!cursor_) [[unlikely]]
      refuseWrite();
    std::byte* const record = buffer_.get() + tail_;
    if (token == openToken) {
      recordEnd_ = record + Limits::maxRecordSize;
      return;
    }
    endSection();
    auto const length = static_cast<RecordLength>(cursor_ - record);
    store(record, length);
    tail_ += length;
    ++recordCount_;
    cursor_ = recordEnd_ = nullptr;
  }

  /// Throws `RangeException` when the record grows too large.
  template <std::unsigned_integral T>
  void put(T value) {
    store(claim(sizeof value), value);
  }
  void put(String8 const& text);

  /// Writes as much of the text as one message takes, and moves `rest` behind it.
  void putPiece(String8::IteratorConst& rest);
  std::size_t pieceLimit() const noexcept { return pieceLimit_; }
  void pieceLimitIs(std::size_t bytes) noexcept { pieceLimit_ = bytes; }

  void currentPayloadSectionIs(PayloadSection section);

  std::uint64_t recordCount() const noexcept { return recordCount_; }

  /// @}
  /// @name Taking
  /// @{

  /// The finished records. The bytes stay where they are until `consume`.
  std::span<std::byte const> pending() const noexcept {
    return {buffer_.get() + head_, tail_ - head_};
  }
  void consume(std::size_t bytes);

  /// @}

 private:
  using Buffer = std::unique_ptr<std::byte[]>;

  template <class T>
  static std::byte* store(std::byte* at, T value) noexcept {
    value = bigEndian(value);
    std::memcpy(at, &value, sizeof value);
    return at + sizeof value;
  }

  std::byte* claim(std::size_t size) {
    if (size > static_cast<std::size_t>(recordEnd_ - cursor_)) [[unlikely]]
      refuseWrite();
    return std::exchange(cursor_, cursor_ + size);
  }

  void endSection() noexcept {
    if (!section_) return;
    store(section_ - sizeof(std::uint16_t), static_cast<std::uint16_t>(cursor_ - section_));
  }

  void grow();
  [[noreturn]] void refuseWrite() const;

  Limits const limits_;
  String8 const peerName_;
  Ptr<In> const reverseLog_;
  std::size_t const maxMessageSize_;
  std::size_t pieceLimit_ = Limits::maxRecordSize;
  bool isOpen_ = true;
  /// How far the buffer may be filled just now.
  std::size_t room_ = limits_.outputBufferSize;
  std::uint64_t recordCount_ = 0;

  std::size_t capacity_;
  Buffer buffer_;
  /// Outgrown buffers, into which the owner may still be looking.
  std::vector<Buffer> retired_;
  std::size_t head_ = 0;
  std::size_t tail_ = 0;

  /// The record being written, which starts at `tail_`; null between records.
  std::byte* cursor_ = nullptr;
  std::byte* recordEnd_ = nullptr;
  std::byte* section_ = nullptr;
};

template <std::unsigned_integral T>
Ptr<Out> const& operator<<(Ptr<Out> const& out, T value) {
  out->put(static_cast<std::conditional_t<std::same_as<T, bool>, std::uint8_t, T>>(value));
  return out;
}
inline Ptr<Out> const& operator<<(Ptr<Out> const& out, std::int32_t value) {
  return out << static_cast<std::uint32_t>(value);
}
inline Ptr<Out> const& operator<<(Ptr<Out> const& out, double value) {
  return out << std::bit_cast<std::uint64_t>(value);
}
inline Ptr<Out> const& operator<<(Ptr<Out> const& out, EntityId id) {
  return out << static_cast<std::uint64_t>(id);
}
inline Ptr<Out> const& operator<<(Ptr<Out> const& out, String8 const& text) {
  out->put(text);
  return out;
}
inline Ptr<Out> const& operator<<(Ptr<Out> const& out, TypeId const& type) {
  return out << type.fullName;
}
inline Ptr<Out> const& operator<<(Ptr<Out> const& out, String8::IteratorConst& rest) {
  out->putPiece(rest);
  return out;
}
inline Ptr<Out> const& operator<<(Ptr<Out> const& out, TransactToken token) {
  out->tokenIs(token);
  return out;
}

}  // namespace NboAttrLog
}  // namespace Zix
