#pragma once

#include <zix/attrlog/In.h>
#include <zix/core/AttributeId.h>
#include <zix/core/String8.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Zix::NboAttrLog {

/// Joins the pieces of a text for one entity, which receives one text at a time.
class FlowIn {
 public:
  using Key = std::optional<std::uint32_t>;

  /// The attribute of which some pieces have come, or 0.
  AttributeId aid() const noexcept { return partial_ ? partial_->attribute : 0; }
  bool isJoining(AttributeId attribute, Key key) const noexcept {
    return partial_ && partial_->attribute == attribute && partial_->key == key;
  }

  /// Returns the text with its last piece. Refuses, changing nothing, a piece that does not follow
  /// on the one before, and a text of more than `limit` bytes.
  std::optional<String8> join(AttributeId attribute, Key key, TextPiece const& piece,
                              std::size_t limit);

  void drop() noexcept { partial_.reset(); }

 private:
  struct Partial {
    AttributeId attribute;
    Key key;
    std::uint32_t total;
    /// Grows with what really arrives, never by what `total` claims.
    std::string bytes;
  };

  std::unique_ptr<Partial> partial_;
};

}  // namespace Zix::NboAttrLog
