/*
 * Implements the mutators of the controller's reported state, the counterpart of
 * `ControllerConfig`. Each one forwards to a `Facet` template chosen by an `Attr` tag, and the
 * header's getters read the result. Several attributes mirror a request in the configuration, so
 * comparing the two objects shows whether the request has been met.
 */
#include <facets/model/Mutators.h>
#include <ucd9012/model/ControllerStatus.h>
#include <ucd9012/model/Schema.h>

#include <utility>

namespace Hardware::Ucd9012 {

ControllerStatus::ControllerStatus(Zix::Name name)
    : PowerController::ControllerStatus(std::move(name)) {}

// Runs while the members still exist, so the diagnostic objects can still be reached during
// teardown.
ControllerStatus::~ControllerStatus() { Facet::tearDown(*this); }

Zix::Ptr<Ucd9012DiagStatus> ControllerStatus::diagCommandStatusDel() {
  return Facet::erase<Attr::DiagCommandStatus>(*this);
}
// Holds one outcome at a time; the outcomes of diagnostic modes are kept by name in a map instead.
Zix::Ptr<Ucd9012DiagStatus> ControllerStatus::diagCommandStatusIs(Zix::Name name) {
  return Facet::instantiate<Attr::DiagCommandStatus>(*this, name);
}
Zix::Ptr<Ucd9012DiagStatus> ControllerStatus::newDiagCommandStatus(Zix::Name name) {
  return Facet::newChild<Attr::DiagCommandStatus>(*this, name);
}

void ControllerStatus::operationalModeIs(OperationalMode mode) {
  Facet::assign<Attr::OperationalMode>(*this, mode);
}

// Until the first call the reading is minus infinity, so a reader must not take that value for a
// real temperature.
void ControllerStatus::temperatureIs(Units::Celsius const& temperature) {
  Facet::assign<Attr::Temperature>(*this, temperature);
}

// Store the generation that the reading answers: recording 5 matches a configuration that asked
// for 5.
void ControllerStatus::generationIdReadVoltageIs(unsigned generation) {
  Facet::assign<Attr::GenerationIdReadVoltage>(*this, generation);
}

void ControllerStatus::generationIdTemperatureIs(unsigned generation) {
  Facet::assign<Attr::GenerationIdTemperature>(*this, generation);
}

void ControllerStatus::resetDescriptionIs(Zix::String8 description) {
  Facet::assign<Attr::ResetDescription>(*this, std::move(description));
}

void ControllerStatus::firmwareMfrDateIs(Zix::String8 date) {
  Facet::assign<Attr::FirmwareMfrDate>(*this, std::move(date));
}

void ControllerStatus::firmwareVersionIs(Zix::String8 version) {
  Facet::assign<Attr::FirmwareVersion>(*this, std::move(version));
}

void ControllerStatus::hwReadyIs(bool ready) { Facet::assign<Attr::HwReady>(*this, ready); }

// An enumeration and not a flag, because the answer can also be unknown, which is the default.
void ControllerStatus::reloadDueToKernelPanicIs(KernelPanicEepromStatus status) {
  Facet::assign<Attr::ReloadDueToKernelPanic>(*this, status);
}

void ControllerStatus::kernelPanicEepromClearedIs(bool cleared) {
  Facet::assign<Attr::KernelPanicEepromCleared>(*this, cleared);
}

// Does not touch the `ControllerConfig` entry of the same name.
Zix::Ptr<Ucd9012DiagStatus> ControllerStatus::diagModeStatusDel(Zix::Name name) {
  return Facet::erase<Attr::DiagModeStatus>(*this, name);
}
Zix::Ptr<Ucd9012DiagStatus> ControllerStatus::diagModeStatusDel(DiagModeStatusMap::Iterator& at) {
  return Facet::erase<Attr::DiagModeStatus>(*this, at);
}
void ControllerStatus::diagModeStatusNotify(Zix::Name name) {
  Facet::notify<Attr::DiagModeStatus>(*this, name);
}
Zix::Ptr<Ucd9012DiagStatus> ControllerStatus::diagModeStatusIs(Zix::Name name) {
  return Facet::instantiateMember<Attr::DiagModeStatus>(*this, name);
}
Zix::Ptr<Ucd9012DiagStatus> ControllerStatus::newDiagModeStatus(Zix::Name name) {
  return Facet::newChild<Attr::DiagModeStatus>(*this, name);
}
void ControllerStatus::diagModeStatusDelAll() { Facet::eraseAll<Attr::DiagModeStatus>(*this); }

}  // namespace Hardware::Ucd9012
