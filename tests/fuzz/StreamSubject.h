#pragma once

#include <support/Link.h>
#include <ucd9012/Ucd9012.h>

#include <cstdint>
#include <string>

namespace Fuzz {

/// How the endpoint holds its tree.
enum class Role : std::uint8_t { writable, readOnly, attached };

/// The first byte of an input says in what state the endpoint meets the rest.
struct Mode {
  /// The role stands above these.
  enum Field : std::uint8_t {
    flow = 0x03,
    smallBuffer = 0x04,
    busy = 0x08,       ///< The endpoint is in the middle of sending its tree again.
    piecemeal = 0x10,  ///< It receives so little at a time that every record is cut.
    config = 0x20,     ///< Its tree is a `Config`, not a `Status`.
  };
  static constexpr std::uint8_t perRole = 0x40;

  bool has(Field field) const noexcept { return (byte & field) != 0; }
  Support::FlowControl flowControl() const noexcept {
    return static_cast<Support::FlowControl>((byte & flow) % 3);
  }
  std::size_t bufferSize() const noexcept { return has(smallBuffer) ? 256 : 8192; }
  Role role() const noexcept { return static_cast<Role>(byte / perRole % 3); }
  Mode as(Role role) const noexcept {
    return {static_cast<std::uint8_t>(static_cast<int>(role) * perRole + byte % perRole)};
  }

  std::uint8_t byte;
};

/// The endpoint under test, with one tree. It is built the same way every time, so that the ids in
/// recorded traffic fit it, and a read-only tree has the ids of a writable one.
class Subject {
 public:
  explicit Subject(Mode mode);

  Zix::Ptr<Zix::Entity> root() const;
  std::string describe() const;

  Support::Endpoint endpoint;
  /// All that the endpoint has sent of the tree that it offers.
  Support::Bytes greeting;

 private:
  void sendAgain(Zix::String8 const& longText);

  /// One of the two is null.
  Zix::Ptr<Hardware::Ucd9012::Config> config_;
  Zix::Ptr<Hardware::Ucd9012::Status> status_;
};

}  // namespace Fuzz
