#pragma once

#include <facets/model/Declare.h>
#include <imported/PowerController.h>
#include <imported/QuilDescs.h>
#include <ucd9012/model/Ucd9012DiagConfig.h>
#include <ucd9012/model/Ucd9012DiagModeConfig.h>
#include <ucd9012/model/Values.h>
#include <ucd9012/model/VoltageRailConfig.h>
#include <zix/core/HashMap.h>
#include <zix/core/RbTreeMap.h>

#include <cstdint>

namespace Hardware::Ucd9012 {

/// The configuration of one power controller, common to its three kinds.
///
/// Ucd9012.h says what each sort of operation does.
class ControllerConfig : public PowerController::ControllerConfig {
 public:
  FACET_ENTITY(ControllerConfig);

  ControllerConfig(Zix::Name name, Zix::Name customerName, Zix::Ptr<QuilDesc> const& quilDesc,
                   Zix::Ptr<Gpio::PinConfig> const& resetGpioPinConfig,
                   Zix::Ptr<Gpio::PinStatus const> const& resetGpioPinStatus);

  /// The generation of the voltage reading that is asked for. Default 0.
  unsigned generationIdReadVoltage() const { return zixRead(generationIdReadVoltage_); }
  virtual void generationIdReadVoltageIs(unsigned generation);

  /// The generation of the temperature reading that is asked for. Default 0.
  unsigned generationIdTemperature() const { return zixRead(generationIdTemperature_); }
  virtual void generationIdTemperatureIs(unsigned generation);

  /// Whether this is the device's main controller. Default false.
  bool isMainController() const { return zixRead(isMainController_); }
  virtual void isMainControllerIs(bool isMain);

  /// Where the controller sits. Default empty.
  Zix::String8 location() const { return zixRead(location_); }
  virtual void locationIs(Zix::String8 location);

  /// The rails, by ascending id. Asking for a present id with other environment objects throws
  /// `Zix::NameInUseException`.
  using VoltageRailMap = Zix::RbTreeMap<VoltageRailConfig, std::uint8_t, VoltageRailConfig>;
  VoltageRailMap const& voltageRailMap() const { return zixRead(voltageRail_); }
  Zix::Ptr<VoltageRailConfig> voltageRail(std::uint8_t id) const { return voltageRailMap()[id]; }
  virtual Zix::Ptr<VoltageRailConfig> voltageRailDel(std::uint8_t id);
  virtual Zix::Ptr<VoltageRailConfig> voltageRailDel(VoltageRailMap::Iterator& at);
  virtual void voltageRailNotify(std::uint8_t id);
  virtual Zix::Ptr<VoltageRailConfig> voltageRailIs(
      std::uint8_t id, Zix::Ptr<Environment::Power::VoltageRailConfig> const& voltageRailEnvConfig,
      Zix::Ptr<Environment::Power::VoltageRailStatus> const& voltageRailEnvStatus);
  Zix::Ptr<VoltageRailConfig> newVoltageRail(
      std::uint8_t id, Zix::Ptr<Environment::Power::VoltageRailConfig> const& voltageRailEnvConfig,
      Zix::Ptr<Environment::Power::VoltageRailStatus> const& voltageRailEnvStatus);
  void voltageRailDelAll();

  /// Where this controller's reload causes sort among those of others. Default 0.
  unsigned reloadCauseSortKey() const { return zixRead(reloadCauseSortKey_); }
  virtual void reloadCauseSortKeyIs(unsigned sortKey);

  /// The reload causes of a UCD controller, by ascending key.
  using ZixReloadCause = Zix::RbTreeEntry<unsigned, UcdCause>;
  using ReloadCauseMap = Zix::RbTreeMap<ZixReloadCause, unsigned, UcdCause>;
  ReloadCauseMap const& reloadCauseMap() const { return zixRead(reloadCause_); }
  UcdCause reloadCause(unsigned key) const { return reloadCauseMap()[key]; }
  virtual UcdCause reloadCauseDel(unsigned key);
  virtual UcdCause reloadCauseDel(ReloadCauseMap::Iterator& at);
  virtual void reloadCauseNotify(unsigned key);
  virtual void reloadCauseIs(unsigned key, UcdCause const& cause);
  Zix::Ptr<ZixReloadCause> newReloadCause(unsigned key, UcdCause const& cause);
  void reloadCauseDelAll();

  /// The reload causes of a PSoC controller, by ascending key.
  using ZixPsocReloadCause = Zix::RbTreeEntry<unsigned, PsocCause>;
  using PsocReloadCauseMap = Zix::RbTreeMap<ZixPsocReloadCause, unsigned, PsocCause>;
  PsocReloadCauseMap const& psocReloadCauseMap() const { return zixRead(psocReloadCause_); }
  PsocCause psocReloadCause(unsigned key) const { return psocReloadCauseMap()[key]; }
  virtual PsocCause psocReloadCauseDel(unsigned key);
  virtual PsocCause psocReloadCauseDel(PsocReloadCauseMap::Iterator& at);
  virtual void psocReloadCauseNotify(unsigned key);
  virtual void psocReloadCauseIs(unsigned key, PsocCause const& cause);
  Zix::Ptr<ZixPsocReloadCause> newPsocReloadCause(unsigned key, PsocCause const& cause);
  void psocReloadCauseDelAll();

  /// The reload causes that are page faults, by ascending key.
  using ZixPageFaultCause = Zix::RbTreeEntry<unsigned, PageFaultCause>;
  using PageFaultCauseMap = Zix::RbTreeMap<ZixPageFaultCause, unsigned, PageFaultCause>;
  PageFaultCauseMap const& pageFaultCauseMap() const { return zixRead(pageFaultCause_); }
  PageFaultCause pageFaultCause(unsigned key) const { return pageFaultCauseMap()[key]; }
  virtual PageFaultCause pageFaultCauseDel(unsigned key);
  virtual PageFaultCause pageFaultCauseDel(PageFaultCauseMap::Iterator& at);
  virtual void pageFaultCauseNotify(unsigned key);
  virtual void pageFaultCauseIs(unsigned key, PageFaultCause const& cause);
  Zix::Ptr<ZixPageFaultCause> newPageFaultCause(unsigned key, PageFaultCause const& cause);
  void pageFaultCauseDelAll();

  /// The faults of external rails, in hash order.
  using ZixExternalVoltageRail = Zix::HashEntry<unsigned, ExternalVoltageRail>;
  using ExternalVoltageRailMap =
      Zix::HashMap<ZixExternalVoltageRail, unsigned, ExternalVoltageRail>;
  ExternalVoltageRailMap const& externalVoltageRailMap() const {
    return zixRead(externalVoltageRail_);
  }
  ExternalVoltageRail externalVoltageRail(unsigned key) const {
    return externalVoltageRailMap()[key];
  }
  virtual ExternalVoltageRail externalVoltageRailDel(unsigned key);
  virtual ExternalVoltageRail externalVoltageRailDel(ExternalVoltageRailMap::Iterator& at);
  virtual void externalVoltageRailNotify(unsigned key);
  virtual void externalVoltageRailIs(unsigned key, ExternalVoltageRail rail);
  Zix::Ptr<ZixExternalVoltageRail> newExternalVoltageRail(unsigned key, ExternalVoltageRail rail);
  void externalVoltageRailDelAll();

  /// How the controller is to run. Default `modeNormal`.
  OperationalMode operationalMode() const { return zixRead(operationalMode_); }
  virtual void operationalModeIs(OperationalMode mode);

  /// The current diagnostic command, or null.
  Zix::Ptr<Ucd9012DiagConfig> diagCommandConfig() const { return zixRead(diagCommandConfig_); }
  virtual Zix::Ptr<Ucd9012DiagConfig> diagCommandConfigDel();
  virtual Zix::Ptr<Ucd9012DiagConfig> diagCommandConfigIs(Zix::Name name);
  Zix::Ptr<Ucd9012DiagConfig> newDiagCommandConfig(Zix::Name name);

  /// The diagnostic modes, by name.
  using DiagModeConfigMap = Zix::HashMap<Ucd9012DiagModeConfig, Zix::Name, Ucd9012DiagModeConfig>;
  DiagModeConfigMap const& diagModeConfigMap() const { return zixRead(diagModeConfig_); }
  Zix::Ptr<Ucd9012DiagModeConfig> diagModeConfig(Zix::Name const& name) const {
    return diagModeConfigMap()[name];
  }
  virtual Zix::Ptr<Ucd9012DiagModeConfig> diagModeConfigDel(Zix::Name name);
  virtual Zix::Ptr<Ucd9012DiagModeConfig> diagModeConfigDel(DiagModeConfigMap::Iterator& at);
  virtual void diagModeConfigNotify(Zix::Name name);
  virtual Zix::Ptr<Ucd9012DiagModeConfig> diagModeConfigIs(Zix::Name name);
  Zix::Ptr<Ucd9012DiagModeConfig> newDiagModeConfig(Zix::Name name);
  void diagModeConfigDelAll();

  /// How the kernel-panic EEPROM is reached, or null.
  Zix::Ptr<I2cQuil::QuilDesc> kernelPanicEepromQuil() const {
    return zixRead(kernelPanicEepromQuil_);
  }
  virtual Zix::Ptr<I2cQuil::QuilDesc> kernelPanicEepromQuilDel();
  virtual Zix::Ptr<I2cQuil::QuilDesc> kernelPanicEepromQuilIs(Zix::Name name, std::uint8_t busId,
                                                              std::uint8_t device);
  Zix::Ptr<I2cQuil::QuilDesc> newKernelPanicEepromQuil(Zix::Name name, std::uint8_t busId,
                                                       std::uint8_t device);

  /// The output that write-protects that EEPROM, or null.
  Zix::Ptr<Fru::Gpo> kernelPanicEepromWp() const { return zixRead(kernelPanicEepromWp_); }
  virtual void kernelPanicEepromWpIs(Zix::Ptr<Fru::Gpo> const& gpo);

  /// Whether the controller may shut the device down. Default true.
  bool shutdownEnabled() const { return zixRead(shutdownEnabled_); }
  virtual void shutdownEnabledIs(bool enabled);

  /// Whether the controller is polled. Default true.
  bool pollingEnabled() const { return zixRead(pollingEnabled_); }
  virtual void pollingEnabledIs(bool enabled);

  /// Whether this configuration is complete. Default false.
  bool configReady() const { return zixRead(configReady_); }
  virtual void configReadyIs(bool ready);

  /// The controller's model. Default empty.
  Zix::String8 modelName() const { return zixRead(modelName_); }
  virtual void modelNameIs(Zix::String8 modelName);

  /// The controller, described for people. Default empty.
  Zix::String8 description() const { return zixRead(description_); }
  virtual void descriptionIs(Zix::String8 description);

  /// Whether the controller is ready for use. Default false.
  bool ready() const { return zixRead(ready_); }
  virtual void readyIs(bool ready);

  /// Whether powering off is being debugged. Default false.
  bool debugPowerOff() const { return zixRead(debugPowerOff_); }
  virtual void debugPowerOffIs(bool debug);

 protected:
  ~ControllerConfig() override;

 private:
  unsigned generationIdReadVoltage_ = 0;
  unsigned generationIdTemperature_ = 0;
  bool isMainController_ = false;
  Zix::String8 location_;
  VoltageRailMap voltageRail_;
  unsigned reloadCauseSortKey_ = 0;
  ReloadCauseMap reloadCause_;
  PsocReloadCauseMap psocReloadCause_;
  PageFaultCauseMap pageFaultCause_;
  ExternalVoltageRailMap externalVoltageRail_;
  OperationalMode operationalMode_ = modeNormal;
  Zix::Ptr<Ucd9012DiagConfig> diagCommandConfig_;
  DiagModeConfigMap diagModeConfig_;
  Zix::Ptr<I2cQuil::QuilDesc> kernelPanicEepromQuil_;
  Zix::Ptr<Fru::Gpo> kernelPanicEepromWp_;
  bool shutdownEnabled_ = true;
  bool pollingEnabled_ = true;
  bool configReady_ = false;
  Zix::String8 modelName_;
  Zix::String8 description_;
  bool ready_ = false;
  bool debugPowerOff_ = false;
};

class ControllerConfig::NotifieeConst
    : public Facet::Reactor<ControllerConfig, PowerController::ControllerConfig::NotifieeConst> {
 public:
  virtual void onGenerationIdReadVoltage() {}
  virtual void onGenerationIdTemperature() {}
  virtual void onIsMainController() {}
  virtual void onLocation() {}

  virtual void onVoltageRail(std::uint8_t /*id*/) {}
  virtual void onVoltageRailzixImmediate() {}
  virtual void onVoltageRail() {}

  virtual void onReloadCauseSortKey() {}

  virtual void onReloadCause(unsigned /*key*/) {}
  virtual void onReloadCausezixImmediate() {}
  virtual void onReloadCause() {}

  virtual void onPsocReloadCause(unsigned /*key*/) {}
  virtual void onPsocReloadCausezixImmediate() {}
  virtual void onPsocReloadCause() {}

  virtual void onPageFaultCause(unsigned /*key*/) {}
  virtual void onPageFaultCausezixImmediate() {}
  virtual void onPageFaultCause() {}

  virtual void onExternalVoltageRail(unsigned /*key*/) {}
  virtual void onExternalVoltageRailzixImmediate() {}
  virtual void onExternalVoltageRail() {}

  virtual void onOperationalMode() {}
  virtual void onDiagCommandConfig() {}

  virtual void onDiagModeConfig(Zix::Name /*name*/) {}
  virtual void onDiagModeConfigzixImmediate() {}
  virtual void onDiagModeConfig() {}

  virtual void onKernelPanicEepromQuil() {}
  virtual void onKernelPanicEepromWp() {}
  virtual void onShutdownEnabled() {}
  virtual void onPollingEnabled() {}
  virtual void onConfigReady() {}
  virtual void onModelName() {}
  virtual void onDescription() {}
  virtual void onReady() {}
  virtual void onDebugPowerOff() {}
};

}  // namespace Hardware::Ucd9012
