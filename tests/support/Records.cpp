#include <support/Records.h>

#include <bit>
#include <iomanip>
#include <ostream>
#include <stdexcept>

namespace Support {
namespace {

constexpr std::size_t headerSize = 24;

std::string number(std::uint64_t value, int width) {
  std::string bytes;
  while (width-- > 0) bytes += static_cast<char>(value >> (8 * width));
  return bytes;
}

template <class T>
T take(std::string_view& bytes) {
  if (bytes.size() < sizeof(T)) throw std::runtime_error("the bytes end inside a header");
  std::uint64_t value = 0;
  for (char const byte : bytes.substr(0, sizeof(T))) {
    value = value << 8 | static_cast<std::uint8_t>(byte);
  }
  bytes.remove_prefix(sizeof(T));
  return static_cast<T>(value);
}

Record marker(std::uint64_t entity, std::int32_t attribute, std::uint8_t type) {
  return {entity, attribute, 1, 0, 150, 0, u8(type) + u32(0)};
}

}  // namespace

std::string u8(std::uint8_t value) { return number(value, 1); }
std::string u16(std::uint16_t value) { return number(value, 2); }
std::string u32(std::uint32_t value) { return number(value, 4); }
std::string u64(std::uint64_t value) { return number(value, 8); }
std::string f64(double value) { return u64(std::bit_cast<std::uint64_t>(value)); }
std::string str(std::string_view text) { return number(text.size(), 2).append(text); }

std::string piece(std::string_view text) {
  return piece(0, static_cast<std::uint32_t>(text.size()), text);
}
std::string piece(std::uint32_t offset, std::uint32_t total, std::string_view bytes) {
  return (u32(offset) + u32(total)).append(bytes);
}

std::ostream& operator<<(std::ostream& stream, Record const& record) {
  stream << '{' << record.entityId << ", " << record.attributeId << ", " << int{record.sizeMode}
         << ", " << record.declaredSize << ", " << record.recordCode << ", "
         << int{record.reservedByte} << ", " << record.payload.size() << " bytes:" << std::hex;
  for (char const byte : record.payload.substr(0, 64)) {
    stream << ' ' << std::setw(2) << std::setfill('0') << int{static_cast<std::uint8_t>(byte)};
  }
  return stream << std::dec << '}';
}

Record open(std::uint64_t entity, std::int32_t attribute, std::string const& payload) {
  return {entity, attribute, 1, 0, 0, 0, payload};
}
Record sized(std::uint64_t entity, std::int32_t attribute, std::string const& payload) {
  return {entity, attribute, 0, static_cast<std::uint32_t>(payload.size()), 0, 0, payload};
}
Record child(std::uint64_t parent, std::int32_t attribute, std::string const& payload) {
  return {parent, attribute, 1, 0, 151, 0, payload};
}
Record beginMarker(std::uint64_t entity, std::int32_t attribute) {
  return marker(entity, attribute, 0);
}
Record abortMarker(std::uint64_t entity, std::int32_t attribute) {
  return marker(entity, attribute, 1);
}
Record endMarker(std::uint64_t entity, std::int32_t attribute) {
  return marker(entity, attribute, 2);
}

Record orphan(std::vector<std::string> const& types, std::string const& arguments,
              std::uint64_t id) {
  std::string names;
  for (std::string const& type : types) names += str(type);
  return open(1, 136, u8(1) + str(names) + u8(3) + str(arguments) + u8(4) + str(u64(id)));
}

Record offer(std::uint64_t id, bool writable) {
  return open(1, 137, u64(id) + u8(writable ? 1 : 0));
}

Record complete(std::uint64_t id) { return open(1, 139, u64(id)); }

std::uint64_t place(std::vector<std::string> const& texts) {
  std::uint64_t digest = 0xcbf29ce484222325;  // FNV-1a
  for (std::string const& text : texts) {
    for (char const byte : text + '\0') {
      digest = (digest ^ static_cast<std::uint8_t>(byte)) * 0x100000001b3;
    }
  }
  return digest;
}

Record holders(std::uint64_t id, std::uint64_t place) { return open(1, 140, u64(id) + u64(place)); }

Bytes encode(Records const& records) {
  std::string text;
  for (Record const& each : records) {
    text += number(headerSize + each.payload.size(), 2) + u64(each.entityId) +
            u32(static_cast<std::uint32_t>(each.attributeId)) + u8(each.sizeMode) +
            u32(each.declaredSize) + u32(each.recordCode) + u8(each.reservedByte) + each.payload;
  }
  auto const bytes = std::as_bytes(std::span(text));
  return {bytes.begin(), bytes.end()};
}

Records decode(std::span<std::byte const> bytes) {
  Records records;
  for (std::string_view rest(reinterpret_cast<char const*>(bytes.data()), bytes.size());
       !rest.empty();) {
    std::size_t const payloadSize = take<std::uint16_t>(rest) - headerSize;
    records.push_back({take<std::uint64_t>(rest), take<std::int32_t>(rest),
                       take<std::uint8_t>(rest), take<std::uint32_t>(rest),
                       take<std::uint32_t>(rest), take<std::uint8_t>(rest),
                       std::string(rest.substr(0, payloadSize))});
    if (payloadSize > rest.size()) throw std::runtime_error("the bytes end inside a payload");
    rest.remove_prefix(payloadSize);
  }
  return records;
}

std::uint64_t idOn(Endpoint const& endpoint, Zix::Ptr<Zix::Entity const> const& entity) {
  return static_cast<std::uint64_t>(entity->entityId(endpoint.out(), false));
}

}  // namespace Support
