/*
 * Implements the mutating half of the controller configuration. The header's inline getters read
 * the fields through `zixRead`, while each operation here hands the object to a `Facet` template
 * selected by an `Attr` tag, so no body touches a field directly. Plain values go through
 * `assign`. Maps of values use `assignMember` and `newEntry`, maps of objects use
 * `instantiateMember` and `newChild`, and both share `erase`, `notify` and `eraseAll`. The `Is`,
 * `Del` and `Notify` operations are virtual, whereas the `new` and `DelAll` ones are not, so a
 * subclass can override only the former.
 */
#include <facets/model/Mutators.h>
#include <ucd9012/model/ControllerConfig.h>
#include <ucd9012/model/Schema.h>

#include <utility>

namespace Hardware::Ucd9012 {

// The base class takes all five arguments; this class's own attributes start from the header's
// initializers. A new object therefore has `shutdownEnabled` and `pollingEnabled` true while
// `configReady` and `ready` are still false.
ControllerConfig::ControllerConfig(Zix::Name name, Zix::Name customerName,
                                   Zix::Ptr<QuilDesc> const& quilDesc,
                                   Zix::Ptr<Gpio::PinConfig> const& resetGpioPinConfig,
                                   Zix::Ptr<Gpio::PinStatus const> const& resetGpioPinStatus)
    : PowerController::ControllerConfig(std::move(name), std::move(customerName), quilDesc,
                                        resetGpioPinConfig, resetGpioPinStatus) {}

// The teardown runs in the body because the maps and pointers are still alive there; they are
// destroyed as soon as the body ends. The subclass part is already gone, so a virtual call made
// from here reaches this class's version and not an override.
ControllerConfig::~ControllerConfig() { Facet::tearDown(*this); }

// This is the requesting side of a pair: `ControllerStatus` has an attribute of the same name for
// the last reading. With 5 here and 4 there, the reading asked for is not yet the last one
// recorded.
void ControllerConfig::generationIdReadVoltageIs(unsigned generation) {
  Facet::assign<Attr::GenerationIdReadVoltage>(*this, generation);
}

// Counted apart from the voltage generation, so either reading can be asked for without the other.
void ControllerConfig::generationIdTemperatureIs(unsigned generation) {
  Facet::assign<Attr::GenerationIdTemperature>(*this, generation);
}

void ControllerConfig::isMainControllerIs(bool isMain) {
  Facet::assign<Attr::IsMainController>(*this, isMain);
}

void ControllerConfig::locationIs(Zix::String8 location) {
  Facet::assign<Attr::Location>(*this, std::move(location));
}

// The id is eight bits wide, so a wider integer is cut down before the lookup: 256 would address
// rail 0. The result is a pointer through which the caller can go on using the removed rail.
Zix::Ptr<VoltageRailConfig> ControllerConfig::voltageRailDel(std::uint8_t id) {
  return Facet::erase<Attr::VoltageRail>(*this, id);
}
// The iterator is a non-const reference, so the caller must pass a named iterator and should not
// count on it staying unchanged.
Zix::Ptr<VoltageRailConfig> ControllerConfig::voltageRailDel(VoltageRailMap::Iterator& at) {
  return Facet::erase<Attr::VoltageRail>(*this, at);
}
// Passes the key alone and no new value, so the rail itself is not replaced.
void ControllerConfig::voltageRailNotify(std::uint8_t id) {
  Facet::notify<Attr::VoltageRail>(*this, id);
}
// To give a present id different environment objects, call `voltageRailDel` first; asking for it
// again directly ends in the exception that the header documents.
Zix::Ptr<VoltageRailConfig> ControllerConfig::voltageRailIs(
    std::uint8_t id, Zix::Ptr<Environment::Power::VoltageRailConfig> const& voltageRailEnvConfig,
    Zix::Ptr<Environment::Power::VoltageRailStatus> const& voltageRailEnvStatus) {
  return Facet::instantiateMember<Attr::VoltageRail>(*this, id, voltageRailEnvConfig,
                                                     voltageRailEnvStatus);
}
// Takes the arguments of `voltageRailIs` but goes through `newChild`, and an override of
// `voltageRailIs` does not replace it.
Zix::Ptr<VoltageRailConfig> ControllerConfig::newVoltageRail(
    std::uint8_t id, Zix::Ptr<Environment::Power::VoltageRailConfig> const& voltageRailEnvConfig,
    Zix::Ptr<Environment::Power::VoltageRailStatus> const& voltageRailEnvStatus) {
  return Facet::newChild<Attr::VoltageRail>(*this, id, voltageRailEnvConfig, voltageRailEnvStatus);
}
void ControllerConfig::voltageRailDelAll() { Facet::eraseAll<Attr::VoltageRail>(*this); }

// Ranks this controller against others; it is unrelated to the keys that order causes inside the
// maps below.
void ControllerConfig::reloadCauseSortKeyIs(unsigned sortKey) {
  Facet::assign<Attr::ReloadCauseSortKey>(*this, sortKey);
}

// The cause comes back by value, so there is no null pointer to mark an absent key, as there can
// be with rails.
UcdCause ControllerConfig::reloadCauseDel(unsigned key) {
  return Facet::erase<Attr::ReloadCause>(*this, key);
}
UcdCause ControllerConfig::reloadCauseDel(ReloadCauseMap::Iterator& at) {
  return Facet::erase<Attr::ReloadCause>(*this, at);
}
void ControllerConfig::reloadCauseNotify(unsigned key) {
  Facet::notify<Attr::ReloadCause>(*this, key);
}
// Stores a whole cause. Since `reloadCause()` returns a copy, changing one part means reading the
// cause, editing the copy and storing it again here.
void ControllerConfig::reloadCauseIs(unsigned key, UcdCause const& cause) {
  Facet::assignMember<Attr::ReloadCause>(*this, key, cause);
}
// Returns the map entry, which pairs key and cause, and not the bare cause.
Zix::Ptr<ControllerConfig::ZixReloadCause> ControllerConfig::newReloadCause(unsigned key,
                                                                            UcdCause const& cause) {
  return Facet::newEntry<Attr::ReloadCause>(*this, key, cause);
}
// Empties this map only. Dropping every kind of reload cause also takes `psocReloadCauseDelAll`
// and `pageFaultCauseDelAll`.
void ControllerConfig::reloadCauseDelAll() { Facet::eraseAll<Attr::ReloadCause>(*this); }

// These causes have a map and key space of their own: deleting key 3 here leaves key 3 of
// `reloadCause` in place.
PsocCause ControllerConfig::psocReloadCauseDel(unsigned key) {
  return Facet::erase<Attr::PsocReloadCause>(*this, key);
}
PsocCause ControllerConfig::psocReloadCauseDel(PsocReloadCauseMap::Iterator& at) {
  return Facet::erase<Attr::PsocReloadCause>(*this, at);
}
void ControllerConfig::psocReloadCauseNotify(unsigned key) {
  Facet::notify<Attr::PsocReloadCause>(*this, key);
}
void ControllerConfig::psocReloadCauseIs(unsigned key, PsocCause const& cause) {
  Facet::assignMember<Attr::PsocReloadCause>(*this, key, cause);
}
Zix::Ptr<ControllerConfig::ZixPsocReloadCause> ControllerConfig::newPsocReloadCause(
    unsigned key, PsocCause const& cause) {
  return Facet::newEntry<Attr::PsocReloadCause>(*this, key, cause);
}
void ControllerConfig::psocReloadCauseDelAll() { Facet::eraseAll<Attr::PsocReloadCause>(*this); }

// Page faults are a third separate map, so a cause stored here does not show up through
// `reloadCause()` or `psocReloadCause()`.
PageFaultCause ControllerConfig::pageFaultCauseDel(unsigned key) {
  return Facet::erase<Attr::PageFaultCause>(*this, key);
}
PageFaultCause ControllerConfig::pageFaultCauseDel(PageFaultCauseMap::Iterator& at) {
  return Facet::erase<Attr::PageFaultCause>(*this, at);
}
void ControllerConfig::pageFaultCauseNotify(unsigned key) {
  Facet::notify<Attr::PageFaultCause>(*this, key);
}
void ControllerConfig::pageFaultCauseIs(unsigned key, PageFaultCause const& cause) {
  Facet::assignMember<Attr::PageFaultCause>(*this, key, cause);
}
Zix::Ptr<ControllerConfig::ZixPageFaultCause> ControllerConfig::newPageFaultCause(
    unsigned key, PageFaultCause const& cause) {
  return Facet::newEntry<Attr::PageFaultCause>(*this, key, cause);
}
void ControllerConfig::pageFaultCauseDelAll() { Facet::eraseAll<Attr::PageFaultCause>(*this); }

ExternalVoltageRail ControllerConfig::externalVoltageRailDel(unsigned key) {
  return Facet::erase<Attr::ExternalVoltageRail>(*this, key);
}
// This iterator belongs to a hash map, unlike those of the cause maps, so a loop that deletes
// through it must not rely on ascending keys.
ExternalVoltageRail ControllerConfig::externalVoltageRailDel(ExternalVoltageRailMap::Iterator& at) {
  return Facet::erase<Attr::ExternalVoltageRail>(*this, at);
}
void ControllerConfig::externalVoltageRailNotify(unsigned key) {
  Facet::notify<Attr::ExternalVoltageRail>(*this, key);
}
void ControllerConfig::externalVoltageRailIs(unsigned key, ExternalVoltageRail rail) {
  Facet::assignMember<Attr::ExternalVoltageRail>(*this, key, rail);
}
Zix::Ptr<ControllerConfig::ZixExternalVoltageRail> ControllerConfig::newExternalVoltageRail(
    unsigned key, ExternalVoltageRail rail) {
  return Facet::newEntry<Attr::ExternalVoltageRail>(*this, key, rail);
}
void ControllerConfig::externalVoltageRailDelAll() {
  Facet::eraseAll<Attr::ExternalVoltageRail>(*this);
}

// Sets the wanted mode only; the mode the controller runs in is a separate attribute of
// `ControllerStatus`.
void ControllerConfig::operationalModeIs(OperationalMode mode) {
  Facet::assign<Attr::OperationalMode>(*this, mode);
}

Zix::Ptr<Ucd9012DiagConfig> ControllerConfig::diagCommandConfigDel() {
  return Facet::erase<Attr::DiagCommandConfig>(*this);
}
// There is a single slot, so the name identifies the command and does not select among several, as
// it does in `diagModeConfigIs`.
Zix::Ptr<Ucd9012DiagConfig> ControllerConfig::diagCommandConfigIs(Zix::Name name) {
  return Facet::instantiate<Attr::DiagCommandConfig>(*this, name);
}
Zix::Ptr<Ucd9012DiagConfig> ControllerConfig::newDiagCommandConfig(Zix::Name name) {
  return Facet::newChild<Attr::DiagCommandConfig>(*this, name);
}

// Removes the mode's configuration only; its outcome is held by name in `ControllerStatus` and has
// its own `diagModeStatusDel`.
Zix::Ptr<Ucd9012DiagModeConfig> ControllerConfig::diagModeConfigDel(Zix::Name name) {
  return Facet::erase<Attr::DiagModeConfig>(*this, name);
}
Zix::Ptr<Ucd9012DiagModeConfig> ControllerConfig::diagModeConfigDel(
    DiagModeConfigMap::Iterator& at) {
  return Facet::erase<Attr::DiagModeConfig>(*this, at);
}
void ControllerConfig::diagModeConfigNotify(Zix::Name name) {
  Facet::notify<Attr::DiagModeConfig>(*this, name);
}
// The name is both the key and the sole argument, so a repeated call cannot disagree with the
// present member over other arguments, as `voltageRailIs` can.
Zix::Ptr<Ucd9012DiagModeConfig> ControllerConfig::diagModeConfigIs(Zix::Name name) {
  return Facet::instantiateMember<Attr::DiagModeConfig>(*this, name);
}
Zix::Ptr<Ucd9012DiagModeConfig> ControllerConfig::newDiagModeConfig(Zix::Name name) {
  return Facet::newChild<Attr::DiagModeConfig>(*this, name);
}
void ControllerConfig::diagModeConfigDelAll() { Facet::eraseAll<Attr::DiagModeConfig>(*this); }

// Leaves `kernelPanicEepromWp` as it is, since the write-protect output is a separate attribute.
Zix::Ptr<I2cQuil::QuilDesc> ControllerConfig::kernelPanicEepromQuilDel() {
  return Facet::erase<Attr::KernelPanicEepromQuil>(*this);
}
// `busId` and `device` have the same type, so swapping them compiles without complaint; the bus
// comes first.
Zix::Ptr<I2cQuil::QuilDesc> ControllerConfig::kernelPanicEepromQuilIs(Zix::Name name,
                                                                      std::uint8_t busId,
                                                                      std::uint8_t device) {
  return Facet::instantiate<Attr::KernelPanicEepromQuil>(*this, name, busId, device);
}
Zix::Ptr<I2cQuil::QuilDesc> ControllerConfig::newKernelPanicEepromQuil(Zix::Name name,
                                                                       std::uint8_t busId,
                                                                       std::uint8_t device) {
  return Facet::newChild<Attr::KernelPanicEepromQuil>(*this, name, busId, device);
}

// The output is supplied by the caller and not created here. No `Del` exists for it, so assigning
// null is the way to clear it.
void ControllerConfig::kernelPanicEepromWpIs(Zix::Ptr<Fru::Gpo> const& gpo) {
  Facet::assign<Attr::KernelPanicEepromWp>(*this, gpo);
}

void ControllerConfig::shutdownEnabledIs(bool enabled) {
  Facet::assign<Attr::ShutdownEnabled>(*this, enabled);
}

void ControllerConfig::pollingEnabledIs(bool enabled) {
  Facet::assign<Attr::PollingEnabled>(*this, enabled);
}

// Set this after the rails and other attributes are in place, because it declares the whole
// configuration complete.
void ControllerConfig::configReadyIs(bool ready) { Facet::assign<Attr::ConfigReady>(*this, ready); }

void ControllerConfig::modelNameIs(Zix::String8 modelName) {
  Facet::assign<Attr::ModelName>(*this, std::move(modelName));
}

void ControllerConfig::descriptionIs(Zix::String8 description) {
  Facet::assign<Attr::Description>(*this, std::move(description));
}

// Independent of `configReady`: both start false, and setting one does not set the other.
void ControllerConfig::readyIs(bool ready) { Facet::assign<Attr::Ready>(*this, ready); }

void ControllerConfig::debugPowerOffIs(bool debug) {
  Facet::assign<Attr::DebugPowerOff>(*this, debug);
}

}  // namespace Hardware::Ucd9012
