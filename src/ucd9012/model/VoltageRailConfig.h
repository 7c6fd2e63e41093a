#pragma once

#include <facets/model/Declare.h>
#include <imported/NamedEntities.h>
#include <imported/Units.h>
#include <zix/core/RbTreeMap.h>

#include <cstdint>

namespace Hardware::Ucd9012 {

/// One voltage rail of a controller. It is keyed by its `id`, and its name is empty.
///
/// Ucd9012.h says what each sort of operation does.
class VoltageRailConfig : public Zix::Entity, public Zix::RbTreeLink {
 public:
  FACET_ENTITY(VoltageRailConfig);

  /// Either environment object may be null.
  VoltageRailConfig(std::uint8_t id,
                    Zix::Ptr<Environment::Power::VoltageRailConfig> const& voltageRailEnvConfig,
                    Zix::Ptr<Environment::Power::VoltageRailStatus> const& voltageRailEnvStatus);

  std::uint8_t id() const { return zixRead(id_); }
  Zix::Ptr<Environment::Power::VoltageRailConfig> voltageRailEnvConfig() const {
    return zixRead(voltageRailEnvConfig_);
  }
  Zix::Ptr<Environment::Power::VoltageRailStatus> voltageRailEnvStatus() const {
    return zixRead(voltageRailEnvStatus_);
  }

  std::uint8_t fwkKey() const noexcept { return id_; }
  Zix::String8 keyText() const override;

  /// Overrides the under-voltage limit of the output. Default minus infinity.
  Units::Volts overrideVoutUvLimit() const { return zixRead(overrideVoutUvLimit_); }
  void overrideVoutUvLimitIs(Units::Volts const& limit);

  /// Overrides the over-voltage limit of the output. Default minus infinity.
  Units::Volts overrideVoutOvLimit() const { return zixRead(overrideVoutOvLimit_); }
  void overrideVoutOvLimitIs(Units::Volts const& limit);

  /// Overrides the level at which power-good goes off. Default minus infinity.
  Units::Volts overridePowerGoodOff() const { return zixRead(overridePowerGoodOff_); }
  void overridePowerGoodOffIs(Units::Volts const& level);

  /// The sensor that reports the rail, or null.
  Zix::Ptr<EntityMib::Sensor> sensorMib() const { return zixRead(sensorMib_); }
  void sensorMibIs(Zix::Ptr<EntityMib::Sensor> const& sensor);

 protected:
  ~VoltageRailConfig() override;

 private:
  std::uint8_t const id_;
  Zix::Ptr<Environment::Power::VoltageRailConfig> const voltageRailEnvConfig_;
  Zix::Ptr<Environment::Power::VoltageRailStatus> const voltageRailEnvStatus_;
  Units::Volts overrideVoutUvLimit_;
  Units::Volts overrideVoutOvLimit_;
  Units::Volts overridePowerGoodOff_;
  Zix::Ptr<EntityMib::Sensor> sensorMib_;
};

class VoltageRailConfig::NotifieeConst : public Facet::Reactor<VoltageRailConfig> {
 public:
  virtual void onOverrideVoutUvLimit() {}
  virtual void onOverrideVoutOvLimit() {}
  virtual void onOverridePowerGoodOff() {}
  virtual void onSensorMib() {}
};

}  // namespace Hardware::Ucd9012
