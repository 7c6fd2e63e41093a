#pragma once

// The two ends of a stream that carries a small configuration tree. They are not joined: the test
// reads what one writes and feeds it records by hand.

#include <support/Records.h>
#include <ucd9012/Ucd9012.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Support::ConfigEnds {

using namespace Hardware;
using namespace Hardware::Ucd9012;
using Adapter = Zix::StreamAdapter;
using Flags = Zix::Zix_BitSet;

/// The ids that the source gives the tree. The next are 31, 35, 39 and so on.
inline constexpr std::uint64_t gpoId = 3;
inline constexpr std::uint64_t sensorId = 7;
inline constexpr std::uint64_t configId = 11;
inline constexpr std::uint64_t controllerId = 15;
inline constexpr std::uint64_t railId = 19;
inline constexpr std::uint64_t diagId = 23;
inline constexpr std::uint64_t modeId = 27;

/// With this many bytes free, an output of the default size takes exactly one more record.
inline constexpr std::size_t roomForOneRecord = 32768;

inline Records operator+(Records records, Records const& more) {
  records.insert(records.end(), more.begin(), more.end());
  return records;
}

/// The records that set, delete or bracket an attribute with that id.
inline Records only(std::int32_t attribute, Records records) {
  std::erase_if(records, [&](Record const& each) {
    return each.attributeId != attribute && each.attributeId != -attribute;
  });
  return records;
}

class End {
 public:
  Zix::Ptr<Adapter> adapter(Zix::Ptr<Zix::Entity> const& entity) const {
    return entity->zixNboAttrLogSa(endpoint.out());
  }
  Flags& flags(Zix::Ptr<Zix::Entity> const& entity) const { return adapter(entity)->zix_bitSet(); }

  /// Takes what has been written, without a flush.
  Records written() { return withoutFiller(takeOutput(endpoint)); }
  /// Flushes and takes until nothing is owed.
  Records flushed() { return withoutFiller(drain(endpoint)); }

  /// Fills the output up to its last `bytes`, until it is next taken.
  void leaveRoom(std::size_t bytes) const {
    using namespace Zix::NboAttrLog;
    constexpr std::size_t overhead = 26;
    for (Zix::Ptr<Out> const& out = endpoint.out(); out->freeBytes() > bytes;) {
      std::size_t const excess = out->freeBytes() - bytes;
      std::size_t const size = excess > 30000 ? 20000 : std::max(excess, overhead);
      out->nextHeaderIs({Zix::EntityId::stream, filler});
      out << openToken << Zix::String8(std::string(size - overhead, '-')) << closeToken;
    }
  }
  void stall() const { leaveRoom(0); }

  void receive(Records const& records) { endpoint.receive(encode(records)); }

  /// Why the records stop the stream, or "accepted".
  std::string refusalOf(Records const& records) {
    try {
      receive(records);
      return "accepted";
    } catch (Zix::StreamException const& stopped) {
      return stopped.reason().str();
    }
  }

  /// Hands the adapter an input of its own, which it is to answer.
  void ask(Record const& record) const {
    Zix::NboAttrLog::Demuxer* const demuxer = endpoint.out()->reverseLog()->demuxer();
    auto const in = Zix::make<Zix::NboAttrLog::In>();
    in->demuxerIs(demuxer);
    in->bytesIs(std::as_bytes(std::span(record.payload)));
    demuxer->reactor(Zix::EntityId{record.entityId})
        ->handleAttrDeserialization(record.attributeId, {},
                                    static_cast<std::uint32_t>(record.payload.size()), in);
  }

  Endpoint endpoint;
  Zix::Ptr<Fru::Gpo> gpo;
  Zix::Ptr<EntityMib::Sensor> sensor;
  Zix::Ptr<Config> config;
  Zix::Ptr<ControllerConfig> controller;
  Zix::Ptr<VoltageRailConfig> rail;
  Zix::Ptr<Ucd9012DiagConfig> diag;
  Zix::Ptr<Ucd9012DiagModeConfig> mode;

 protected:
  End(Side side, EndpointOptions const& options) : endpoint(side, options) {}

 private:
  static constexpr std::int32_t filler = 9999;

  static Records withoutFiller(Bytes const& bytes) {
    Records records = decode(bytes);
    std::erase_if(records, [](Record const& each) { return each.attributeId == filler; });
    return records;
  }
};

/// Has offered the tree, every attribute at its default, and owes nothing.
struct Source : End {
  explicit Source(EndpointOptions const& options = {}, Access access = Access::writable)
      : End(Side::first, options) {
    gpo = Zix::make<Fru::Gpo>("wp");
    sensor = Zix::make<EntityMib::Sensor>("vout");
    config = configFactory("config");
    controller = config->realUcd9012ControllerIs("ucd", "Main", nullptr, nullptr, nullptr);
    rail = controller->voltageRailIs(1, nullptr, nullptr);
    diag = controller->diagCommandConfigIs("diag");
    mode = controller->diagModeConfigIs("mode");
    endpoint.offer(gpo, access);
    endpoint.offer(sensor, access);
    endpoint.offer(config, access);
    introduction = flushed();
  }

  Records introduction;
};

/// Has received that tree.
struct Replica : End {
  explicit Replica(Access access = Access::writable) : End(Side::second, {}) {
    receive(Source({}, access).introduction);
    gpo = endpoint.take<Fru::Gpo>("wp");
    sensor = endpoint.take<EntityMib::Sensor>("vout");
    config = endpoint.take<Config>("config");
    controller = config->realUcd9012Controller("ucd");
    rail = controller->voltageRail(1);
    diag = controller->diagCommandConfig();
    mode = controller->diagModeConfig("mode");
  }
};

/// Notes some of a controller's notifications, and runs `then` after each.
struct Listener : ControllerConfig::Notifiee {
  explicit Listener(Zix::Ptr<ControllerConfig> const& controller) {
    notifierIs(controller);
    isRegisteredNotifieeIs(true);
  }

  void onLocation() override { note("location"); }
  void onVoltageRail(std::uint8_t id) override { note("voltageRail " + std::to_string(id)); }
  void onReloadCause(unsigned key) override { note("reloadCause " + std::to_string(key)); }
  void onDiagCommandConfig() override { note("diagCommandConfig"); }

  void note(std::string const& what) {
    heard.push_back(what);
    if (then) then();
  }

  std::vector<std::string> heard;
  std::function<void()> then;
};

/// A member of `reloadCause` that differs from others in its `id`, and the record that sets it.
inline UcdCause cause(unsigned id) { return {powerLoss, gpio, id, false}; }
inline Record causeRecord(unsigned key, unsigned id) {
  return open(controllerId, 392, u32(key) + u32(2) + u32(1) + u32(id) + u8(0));
}

/// The announcement of a rail without environment objects.
inline Record railRecord(std::uint8_t key, std::uint64_t id) {
  return child(controllerId, 390, u8(key) + u64(0) + u64(0) + u64(id));
}

/// The arguments of a controller that names no other entity.
inline std::string controllerArguments(std::string const& name, std::string const& customer = "") {
  return str(name) + str(customer) + u64(0) + u64(0) + u64(0);
}

/// An SMBus descriptor "bus" without a device, and its arguments on the stream.
inline Zix::Ptr<SmbusQuil::QuilDesc> addBus(Config& config) {
  return config.quilDescIs("bus", nullptr, 4, 5, 0x4e, addrSizeTwoBytes, true, delayShort,
                           delayLong, false, timeoutDefault, 6);
}
inline std::string busArguments(std::uint8_t accelId = 4, std::uint8_t busId = 5,
                                std::uint32_t addrSize = 2) {
  return str("bus") + u64(0) + u8(accelId) + u8(busId) + u8(0x4e) + u32(addrSize) + u8(1) + u32(1) +
         u32(3) + u8(0) + u32(0) + u8(6);
}

}  // namespace Support::ConfigEnds
