#include <facets/model/Mutators.h>
#include <ucd9012/model/Schema.h>
#include <ucd9012/model/VoltageRailConfig.h>

namespace Hardware::Ucd9012 {

VoltageRailConfig::VoltageRailConfig(
    std::uint8_t id, Zix::Ptr<Environment::Power::VoltageRailConfig> const& voltageRailEnvConfig,
    Zix::Ptr<Environment::Power::VoltageRailStatus> const& voltageRailEnvStatus)
    : Entity(""),
      id_(id),
      voltageRailEnvConfig_(voltageRailEnvConfig),
      voltageRailEnvStatus_(voltageRailEnvStatus) {}

VoltageRailConfig::~VoltageRailConfig() { Facet::tearDown(*this); }

Zix::String8 VoltageRailConfig::keyText() const { return Facet::toText(id_); }

void VoltageRailConfig::overrideVoutUvLimitIs(Units::Volts const& limit) {
  Facet::assign<Attr::OverrideVoutUvLimit>(*this, limit);
}

void VoltageRailConfig::overrideVoutOvLimitIs(Units::Volts const& limit) {
  Facet::assign<Attr::OverrideVoutOvLimit>(*this, limit);
}

void VoltageRailConfig::overridePowerGoodOffIs(Units::Volts const& level) {
  Facet::assign<Attr::OverridePowerGoodOff>(*this, level);
}

void VoltageRailConfig::sensorMibIs(Zix::Ptr<EntityMib::Sensor> const& sensor) {
  Facet::assign<Attr::SensorMib>(*this, sensor);
}

}  // namespace Hardware::Ucd9012
