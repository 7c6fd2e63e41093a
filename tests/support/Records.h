#pragma once

// The wire format once more, sharing no code with the library, so that a test can hold what an
// endpoint writes against literal values and feed it bytes that no endpoint would write.

#include <support/Link.h>

#include <cstdint>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Support {

/// Payloads are strings of bytes: `u32(7) + str("name")`.
std::string u8(std::uint8_t value);
std::string u16(std::uint16_t value);
std::string u32(std::uint32_t value);
std::string u64(std::uint64_t value);
std::string f64(double value);
std::string str(std::string_view text);
/// A text in one piece.
std::string piece(std::string_view text);
std::string piece(std::uint32_t offset, std::uint32_t total, std::string_view bytes);

struct Record {
  std::uint64_t entityId = 0;
  std::int32_t attributeId = 0;
  std::uint8_t sizeMode = 1;
  std::uint32_t declaredSize = 0;
  std::uint32_t recordCode = 0;
  std::uint8_t reservedByte = 0;
  std::string payload{};

  bool operator==(Record const&) const = default;
};
using Records = std::vector<Record>;

std::ostream& operator<<(std::ostream& stream, Record const& record);

/// The common shapes.
Record open(std::uint64_t entity, std::int32_t attribute, std::string const& payload);
Record sized(std::uint64_t entity, std::int32_t attribute, std::string const& payload);
Record child(std::uint64_t parent, std::int32_t attribute, std::string const& payload);
Record beginMarker(std::uint64_t entity, std::int32_t attribute);
Record abortMarker(std::uint64_t entity, std::int32_t attribute);
Record endMarker(std::uint64_t entity, std::int32_t attribute);
Record orphan(std::vector<std::string> const& types, std::string const& arguments,
              std::uint64_t id);
Record offer(std::uint64_t id, bool writable);
Record complete(std::uint64_t id);
/// The digest of a place, from its texts in order: the root's type and key, and so on.
std::uint64_t place(std::vector<std::string> const& texts);
Record holders(std::uint64_t id, std::uint64_t place);

Bytes encode(Records const& records);
/// Throws unless `bytes` are whole records.
Records decode(std::span<std::byte const> bytes);

/// The id of the entity's adapter on that endpoint's stream.
std::uint64_t idOn(Endpoint const& endpoint, Zix::Ptr<Zix::Entity const> const& entity);

}  // namespace Support
