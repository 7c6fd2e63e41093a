#include <zix/attrlog/FlowIn.h>
#include <zix/core/Strep.h>

namespace Zix::NboAttrLog {

std::optional<String8> FlowIn::join(AttributeId attribute, Key key, TextPiece const& piece,
                                    std::size_t limit) {
  if (piece.total > limit) {
    throwRangeException(format("a text of %u bytes is over the limit of %zu", piece.total, limit));
  }
  std::uint64_t const end = std::uint64_t{piece.offset} + piece.bytes.size();
  if (end > piece.total) throwRangeException("a piece runs past the end of its text");
  bool const isLast = end == piece.total;
  if (piece.bytes.empty() && !isLast) throwRangeException("a piece carries no text");

  bool const isSameText = isJoining(attribute, key);
  if (piece.offset == 0 && isLast) {
    if (isSameText) drop();
    return piece.bytes;
  }
  if (piece.offset == 0) {
    partial_ = std::make_unique<Partial>(Partial{attribute, key, piece.total, {}});
  } else if (!isSameText || partial_->total != piece.total ||
             partial_->bytes.size() != piece.offset) {
    throwRangeException(format("the piece at offset %u continues no text", piece.offset));
  }
  partial_->bytes += piece.bytes;
  if (!isLast) return std::nullopt;
  return std::exchange(partial_, nullptr)->bytes;
}

}  // namespace Zix::NboAttrLog
