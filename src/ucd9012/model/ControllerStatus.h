#pragma once

#include <facets/model/Declare.h>
#include <imported/PowerController.h>
#include <imported/Units.h>
#include <ucd9012/model/Enumerations.h>
#include <ucd9012/model/Ucd9012DiagStatus.h>
#include <zix/core/HashMap.h>

namespace Hardware::Ucd9012 {

/// The status of one power controller, common to its three kinds.
///
/// Ucd9012.h says what each sort of operation does.
class ControllerStatus : public PowerController::ControllerStatus {
 public:
  FACET_ENTITY(ControllerStatus);

  explicit ControllerStatus(Zix::Name name);

  /// The outcome of the current diagnostic command, or null.
  Zix::Ptr<Ucd9012DiagStatus> diagCommandStatus() const { return zixRead(diagCommandStatus_); }
  virtual Zix::Ptr<Ucd9012DiagStatus> diagCommandStatusDel();
  virtual Zix::Ptr<Ucd9012DiagStatus> diagCommandStatusIs(Zix::Name name);
  Zix::Ptr<Ucd9012DiagStatus> newDiagCommandStatus(Zix::Name name);

  /// How the controller runs. Default `modeNormal`.
  OperationalMode operationalMode() const { return zixRead(operationalMode_); }
  virtual void operationalModeIs(OperationalMode mode);

  /// The last reading. Default minus infinity.
  Units::Celsius temperature() const { return zixRead(temperature_); }
  virtual void temperatureIs(Units::Celsius const& temperature);

  /// The generation of the last voltage reading. Default 0.
  unsigned generationIdReadVoltage() const { return zixRead(generationIdReadVoltage_); }
  virtual void generationIdReadVoltageIs(unsigned generation);

  /// The generation of the last temperature reading. Default 0.
  unsigned generationIdTemperature() const { return zixRead(generationIdTemperature_); }
  virtual void generationIdTemperatureIs(unsigned generation);

  /// The last reset, described for people. Default empty.
  Zix::String8 resetDescription() const { return zixRead(resetDescription_); }
  virtual void resetDescriptionIs(Zix::String8 description);

  /// When the firmware was made. Default empty.
  Zix::String8 firmwareMfrDate() const { return zixRead(firmwareMfrDate_); }
  virtual void firmwareMfrDateIs(Zix::String8 date);

  /// Which firmware runs. Default empty.
  Zix::String8 firmwareVersion() const { return zixRead(firmwareVersion_); }
  virtual void firmwareVersionIs(Zix::String8 version);

  /// Whether the hardware is ready. Default false.
  bool hwReady() const { return zixRead(hwReady_); }
  virtual void hwReadyIs(bool ready);

  /// What the kernel-panic EEPROM says about the last reload. Default `eepromReloadCauseUnknown`.
  KernelPanicEepromStatus reloadDueToKernelPanic() const {
    return zixRead(reloadDueToKernelPanic_);
  }
  virtual void reloadDueToKernelPanicIs(KernelPanicEepromStatus status);

  /// Whether that EEPROM has been cleared. Default false.
  bool kernelPanicEepromCleared() const { return zixRead(kernelPanicEepromCleared_); }
  virtual void kernelPanicEepromClearedIs(bool cleared);

  /// The outcomes of the diagnostic modes, by name.
  using DiagModeStatusMap = Zix::HashMap<Ucd9012DiagStatus, Zix::Name, Ucd9012DiagStatus>;
  DiagModeStatusMap const& diagModeStatusMap() const { return zixRead(diagModeStatus_); }
  Zix::Ptr<Ucd9012DiagStatus> diagModeStatus(Zix::Name const& name) const {
    return diagModeStatusMap()[name];
  }
  virtual Zix::Ptr<Ucd9012DiagStatus> diagModeStatusDel(Zix::Name name);
  virtual Zix::Ptr<Ucd9012DiagStatus> diagModeStatusDel(DiagModeStatusMap::Iterator& at);
  virtual void diagModeStatusNotify(Zix::Name name);
  virtual Zix::Ptr<Ucd9012DiagStatus> diagModeStatusIs(Zix::Name name);
  Zix::Ptr<Ucd9012DiagStatus> newDiagModeStatus(Zix::Name name);
  void diagModeStatusDelAll();

 protected:
  ~ControllerStatus() override;

 private:
  Zix::Ptr<Ucd9012DiagStatus> diagCommandStatus_;
  OperationalMode operationalMode_ = modeNormal;
  Units::Celsius temperature_;
  unsigned generationIdReadVoltage_ = 0;
  unsigned generationIdTemperature_ = 0;
  Zix::String8 resetDescription_;
  Zix::String8 firmwareMfrDate_;
  Zix::String8 firmwareVersion_;
  bool hwReady_ = false;
  KernelPanicEepromStatus reloadDueToKernelPanic_ = eepromReloadCauseUnknown;
  bool kernelPanicEepromCleared_ = false;
  DiagModeStatusMap diagModeStatus_;
};

class ControllerStatus::NotifieeConst
    : public Facet::Reactor<ControllerStatus, PowerController::ControllerStatus::NotifieeConst> {
 public:
  virtual void onDiagCommandStatus() {}
  virtual void onOperationalMode() {}
  virtual void onTemperature() {}
  virtual void onGenerationIdReadVoltage() {}
  virtual void onGenerationIdTemperature() {}
  virtual void onResetDescription() {}
  virtual void onFirmwareMfrDate() {}
  virtual void onFirmwareVersion() {}
  virtual void onHwReady() {}
  virtual void onReloadDueToKernelPanic() {}
  virtual void onKernelPanicEepromCleared() {}

  virtual void onDiagModeStatus(Zix::Name /*name*/) {}
  virtual void onDiagModeStatuszixImmediate() {}
  virtual void onDiagModeStatus() {}
};

}  // namespace Hardware::Ucd9012
