/*
 * Builds records at `tail_` in one buffer, while the owner takes finished ones from `head_`. An
 * open record lies beyond `tail_` until its `closeToken` moves that on, so a throw halfway leaves
 * the finished records as they were. `consume` and `grow` are the two places where finished bytes
 * move.
 */
#include <zix/attrlog/Out.h>
#include <zix/core/Strep.h>

#include <algorithm>
#include <limits>
#include <string_view>
#include <utility>

namespace Zix::NboAttrLog {
namespace {

Limits const& checked(Limits const& limits) {
  // Sizes are added to one another, and the length of a text is sent in 32 bits.
  constexpr std::size_t highest = std::numeric_limits<std::int32_t>::max();
  if (limits.outputBufferSize < Limits::minOutputBufferSize || limits.outputBufferSize > highest) {
    throwRangeException(format("outputBufferSize must be from %zu to %zu bytes",
                               Limits::minOutputBufferSize, highest));
  }
  if (limits.maxTextSize > highest) {
    throwRangeException(format("maxTextSize must be at most %zu bytes", highest));
  }
  return limits;
}

}  // namespace

// `limits_` is initialised first, so bad limits throw before anything is allocated. The spare
// `maxRecordSize` lets a record begun just below the limit run over: by default 262144 + 32768 =
// 294912 bytes.
Out::Out(Limits const& limits, String8 peerName, Ptr<In> reverseLog)
    : limits_(checked(limits)),
      peerName_(std::move(peerName)),
      reverseLog_(std::move(reverseLog)),
      maxMessageSize_(std::min(Limits::maxRecordSize, limits.outputBufferSize / 2)),
      capacity_(limits.outputBufferSize + Limits::maxRecordSize),
      buffer_(std::make_unique_for_overwrite<std::byte[]>(capacity_)) {}

void Out::put(String8 const& text) {
  // `claim` refuses what does not fit the record, so the size below also fits its 16 bits.
  std::byte* const at = claim(sizeof(std::uint16_t) + text.size());
  std::memcpy(store(at, static_cast<std::uint16_t>(text.size())), text.c_str(), text.size());
}

void Out::putPiece(String8::IteratorConst& rest) {
  if (rest.text().size() > limits_.maxTextSize) {
    throwRangeException(format("a text of %zu bytes is over the limit of %zu", rest.text().size(),
                               limits_.maxTextSize));
  }
  put(static_cast<std::uint32_t>(rest.position()));
  put(static_cast<std::uint32_t>(rest.text().size()));
  auto const used = static_cast<std::size_t>(cursor_ - buffer_.get()) - tail_;
  // `used` counts the record's header and the two numbers above. With a message size of 64 and 40
  // used, 24 bytes of text fit, so a text of 60 goes out as 24, 24 and 12.
  std::size_t const room = maxMessageSize_ - std::min(used, maxMessageSize_);
  std::string_view const piece = rest.rest().substr(0, std::min(room, pieceLimit_));
  std::memcpy(claim(piece.size()), piece.data(), piece.size());
  rest.advance(piece.size());
}

void Out::currentPayloadSectionIs(PayloadSection section) {
  endSection();
  put(static_cast<std::uint8_t>(section));
  // A placeholder: `endSection` writes the true size here when the next section or `closeToken`
  // comes.
  put(std::uint16_t{0});
  section_ = cursor_;
}

void Out::consume(std::size_t bytes) {
  if (bytes > tail_ - head_) throwRangeException("more bytes consumed than are pending");
  head_ += bytes;
  retired_.clear();
  cursor_ = recordEnd_ = section_ = nullptr;
  // Never move more bytes than have been taken since the last move.
  std::size_t const left = tail_ - head_;
  // With 100 bytes pending, taking 40 leaves 60 in place; taking 20 more moves the last 40. The
  // ranges cannot overlap, so `memcpy` will do.
  if (head_ < left) return;
  std::memcpy(buffer_.get(), buffer_.get() + head_, left);
  head_ = 0;
  tail_ = left;
}

void Out::grow() {
  // At least one whole record is gained, which is what `nextHeaderIs` relies on.
  std::size_t const capacity = capacity_ + std::max(capacity_ / 4, Limits::maxRecordSize);
  Buffer larger = std::make_unique_for_overwrite<std::byte[]>(capacity);
  std::memcpy(larger.get(), buffer_.get(), tail_);
  // A span from `pending` may still point here, so the old buffer lives until `consume`.
  retired_.push_back(std::move(buffer_));
  buffer_ = std::move(larger);
  capacity_ = capacity;
}

void Out::refuseWrite() const {
  // `recordEnd_` has this value only between `openToken` and `closeToken`, which tells a missing
  // token from a full record.
  if (recordEnd_ != buffer_.get() + tail_ + Limits::maxRecordSize) {
    throwInternalException("no record is open");
  }
  throwRangeException(
      format("a name is too long: a record carries at most %zu bytes", Limits::maxRecordSize));
}

}  // namespace Zix::NboAttrLog
