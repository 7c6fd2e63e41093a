#pragma once

// What both ends of an attribute log agree on. docs/wire-format.md has the byte layout.

#include <zix/core/AttributeId.h>
#include <zix/core/Entity.h>

#include <bit>
#include <concepts>
#include <cstddef>
#include <cstdint>

namespace Zix::NboAttrLog {

enum class SizeMode : std::uint8_t {
  declared = 0,  ///< The payload has `declaredSize` bytes.
  open = 1,
};

inline constexpr std::uint32_t transactionMarkerCode = 150;
inline constexpr std::uint32_t childInstantiationCode = 151;

/// Records that any adapter may receive.
inline constexpr AttributeId syncModeAttrId = 135;
inline constexpr AttributeId wrappedChildAttrId = 144;

/// Records of `EntityId::stream`.
inline constexpr AttributeId orphanAttrId = 136;
inline constexpr AttributeId offerAttrId = 137;
inline constexpr AttributeId forgetAttrId = 138;
inline constexpr AttributeId completeAttrId = 139;
inline constexpr AttributeId holdersAttrId = 140;

struct MsgHeader {
  EntityId entityId = EntityId::none;
  AttributeId attributeId = 0;
  SizeMode sizeMode = SizeMode::open;
  std::uint32_t declaredSize = 0;
  std::uint32_t recordCode = 0;
  std::uint8_t reservedByte = 0;
};

/// A record is its length, the header's fields and the payload.
using RecordLength = std::uint16_t;
inline constexpr std::size_t headerSize = sizeof(RecordLength) + 8 + 4 + 1 + 4 + 4 + 1;

/// The parts of an orphan record.
enum class PayloadSection : std::uint8_t { types = 1, arguments = 3, entityId = 4 };

/// Converts between the host's byte order and that of the wire, in either direction.
template <std::unsigned_integral T>
constexpr T bigEndian(T value) noexcept {
  if constexpr (std::endian::native == std::endian::big || sizeof(T) == 1) {
    return value;
  } else if constexpr (sizeof(T) == 2) {
    return __builtin_bswap16(value);
  } else if constexpr (sizeof(T) == 4) {
    return __builtin_bswap32(value);
  } else {
    return __builtin_bswap64(value);
  }
}

}  // namespace Zix::NboAttrLog
