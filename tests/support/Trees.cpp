/*
 * Turns a configuration or status tree into indented text for comparison, and builds the sample
 * trees. `describeTree` gives the root to a `Describer`, whose `add` overloads write an entity's
 * attributes and descend into its children, with the depth as shared state. The `fill` overloads
 * set the samples' values from the controllers downwards, and `offerOn` puts the finished trees on
 * an endpoint together with the objects they refer to. A new attribute of the model needs a line
 * in both halves, or its loss would go unnoticed.
 */
#include <support/Trees.h>

#include <sstream>
#include <type_traits>

namespace Support {

using namespace Hardware;
using namespace Hardware::Ucd9012;

namespace {

// Serves one root and one text. It keeps a reference to the root, which therefore has to outlive
// it.
class Describer {
 public:
  // Seventeen significant digits tell any two different doubles apart. With the stream's default
  // of six, 1.0000001 and 1.0 would both read "1".
  explicit Describer(Zix::Entity const& root) : root_(root) { text_.precision(17); }

  std::string text() const { return text_.str(); }

  void add(Config const& config) {
    members("quilDesc", config.quilDescMap());
    controllers(config);
  }

  void add(Status const& status) { controllers(status); }

 private:
  void controllers(auto const& root) {
    members("realUcd9012Controller", root.realUcd9012ControllerMap());
    members("realUcd9032Controller", root.realUcd9032ControllerMap());
    members("realPsocController", root.realPsocControllerMap());
    // This map refers to controllers that can also be members of the maps above, as in
    // `sampleConfig`. Writing the name alone keeps such a controller from being described twice.
    for (auto const& entry : root.controllerMap()) named("controller", entry.value());
  }

  // Members of all three controller maps come here through their common base class.
  void add(ControllerConfig const& c) {
    line("customerName", c.customerName());
    named("quilDesc", c.quilDesc());
    named("resetGpioPinConfig", c.resetGpioPinConfig());
    named("resetGpioPinStatus", c.resetGpioPinStatus());
    // The conversion to unsigned makes the state appear as a number, whatever its own type would
    // print.
    line("base", c.autoStartPowerProgram(), unsigned{c.controllerState()});
    line("generations", c.generationIdReadVoltage(), c.generationIdTemperature());
    line("isMainController", c.isMainController());
    line("location", c.location());
    members("voltageRail", c.voltageRailMap());
    line("reloadCauseSortKey", c.reloadCauseSortKey());
    values("reloadCause", c.reloadCauseMap());
    values("psocReloadCause", c.psocReloadCauseMap());
    values("pageFaultCause", c.pageFaultCauseMap());
    values("externalVoltageRail", c.externalVoltageRailMap());
    line("operationalMode", c.operationalMode());
    child("diagCommandConfig", c.diagCommandConfig().get());
    members("diagModeConfig", c.diagModeConfigMap());
    child("kernelPanicEepromQuil", c.kernelPanicEepromQuil().get());
    named("kernelPanicEepromWp", c.kernelPanicEepromWp());
    line("flags", c.shutdownEnabled(), c.pollingEnabled(), c.configReady(), c.ready(),
         c.debugPowerOff());
    line("modelName", c.modelName());
    line("description", c.description());
  }

  void add(VoltageRailConfig const& rail) {
    named("voltageRailEnvConfig", rail.voltageRailEnvConfig());
    named("voltageRailEnvStatus", rail.voltageRailEnvStatus());
    line("limits", rail.overrideVoutUvLimit().value(), rail.overrideVoutOvLimit().value(),
         rail.overridePowerGoodOff().value());
    named("sensorMib", rail.sensorMib());
  }

  void add(Ucd9012DiagModeConfig const& mode) {
    line("operationalMode", mode.operationalMode());
    child("diagCommandConfig", mode.diagCommandConfig().get());
  }

  void add(Ucd9012DiagConfig const& diag) {
    line("command", diag.command(), diag.epoch());
    values("parameter", diag.parameterMap());
  }

  // Unary plus promotes a byte-sized integer to int, which the stream writes as a number: 0x50
  // gives "80", where a character would give "P".
  void add(I2cQuil::QuilDesc const& quil) { line("i2c", +quil.busId(), +quil.device()); }

  void add(SmbusQuil::QuilDesc const& q) {
    named("device", q.device());
    line("smbus", +q.pelixAccelId().value(), +q.busId().value(), +q.deviceId().value(),
         unsigned{q.addrSize()}, q.writeNoStopReadCurrent(), unsigned{q.writeDelay()},
         unsigned{q.readDelay()}, q.bug30005ExtraDelays(), unsigned{q.busTimeout()},
         +q.smbusAgentId().value());
  }

  void add(ControllerStatus const& s) {
    line("base", unsigned{s.controllerState()}, s.controllerVersion());
    child("diagCommandStatus", s.diagCommandStatus().get());
    line("operationalMode", s.operationalMode());
    line("temperature", s.temperature().value());
    line("generations", s.generationIdReadVoltage(), s.generationIdTemperature());
    line("resetDescription", s.resetDescription());
    line("firmwareMfrDate", s.firmwareMfrDate());
    line("firmwareVersion", s.firmwareVersion());
    line("flags", s.hwReady(), s.reloadDueToKernelPanic(), s.kernelPanicEepromCleared());
    members("diagModeStatus", s.diagModeStatusMap());
  }

  void add(Ucd9012DiagStatus const& diag) {
    line("result", diag.result(), diag.epoch(), diag.data());
  }

  // Fields have no labels of their own, so their order in the call is part of the format. At depth
  // 1, `line("base", true, 2)` writes "  base 1 2", since the stream prints a bool as 0 or 1.
  void line(char const* label, auto const&... fields) {
    text_ << std::string(2 * depth_, ' ') << label;
    ((text_ << ' ' << fields), ...);
    text_ << '\n';
  }

  // An absent child writes nothing, so it differs from a present one by the missing line. The
  // `add` overload is chosen by the pointer's static type. The depth is raised just for the
  // child's contents, so its own line stays level with the parent's attributes.
  void child(char const* label, auto const* entity) {
    if (!entity) return;
    line(label, entity->keyText());
    ++depth_;
    add(*entity);
    --depth_;
  }

  void members(char const* label, auto const& map) {
    for (auto const& member : map) child(label, &member);
  }

  void values(char const* label, auto const& map) {
    for (auto const& entry : map) line(label, entry.key(), entry.value());
  }

  // Climbs through the parents until it meets this root or an entity without a parent. A Gpo made
  // on its own has no parent and is "elsewhere"; a controller of the config climbs to the config
  // and is "here". Because the root is compared by address, a copy of the tree says "here" for its
  // own members and so gives the same text.
  void named(char const* label, Zix::Ptr<Zix::Entity const> const& entity) {
    if (!entity) return;
    Zix::Ptr<Zix::Entity const> top = entity;
    while (top != &root_ && top->parent()) top = top->parent();
    line(label, entity->fwkType()->fullName(), entity->name(),
         top == &root_ ? "here" : "elsewhere");
  }

  Zix::Entity const& root_;
  std::ostringstream text_;
  std::size_t depth_ = 0;
};

std::string describeTree(auto const& root) {
  Describer describer(root);
  describer.add(root);
  return describer.text();
}

void fill(Ucd9012DiagConfig& diag) {
  diag.commandIs(commandMarginLow);
  diag.parameterIs(1, "rail 3");
  diag.epochIs(4);
}

void fill(Ucd9012DiagStatus& diag) {
  diag.resultIs(failure);
  diag.dataIs("no answer");
  diag.epochIs(4);
}

void fill(ControllerConfig& c, Zix::Ptr<Fru::Gpo> const& gpo,
          Zix::Ptr<EntityMib::Sensor> const& sensor) {
  c.autoStartPowerProgramIs(true);
  c.controllerStateIs(ControllerConfig::stateEnabled);
  c.generationIdReadVoltageIs(11);
  c.generationIdTemperatureIs(12);
  c.isMainControllerIs(true);
  c.locationIs("slot 1");
  auto const rail = c.voltageRailIs(3, Zix::make<Environment::Power::VoltageRailConfig>("core"),
                                    Zix::make<Environment::Power::VoltageRailStatus>("core"));
  // These limits are exact in binary, so they print as short decimals even at seventeen digits.
  rail->overrideVoutUvLimitIs(0.75);
  rail->overrideVoutOvLimitIs(1.25);
  rail->overridePowerGoodOffIs(0.5);
  rail->sensorMibIs(sensor);
  c.reloadCauseSortKeyIs(13);
  c.reloadCauseIs(1, {powerLoss, gpio, 5, true});
  c.psocReloadCauseIs(2, {watchdog, 6, true});
  c.pageFaultCauseIs(3, {overTemp, 7, 0xf0});
  c.externalVoltageRailIs(4, {8, 9});
  c.operationalModeIs(diagMode);
  fill(*c.diagCommandConfigIs("command"));
  c.diagModeConfigIs("mode")->operationalModeIs(diagMode);
  // The mode is looked up by the name it was given on the line above, so it has to be made first.
  fill(*c.diagModeConfig("mode")->diagCommandConfigIs("modeCommand"));
  c.kernelPanicEepromQuilIs("eeprom", 2, 0x50);
  // Unlike the EEPROM descriptor, which is a child, the pin is only referred to. It is described
  // as "elsewhere" and has to be offered to an endpoint separately.
  c.kernelPanicEepromWpIs(gpo);
  // False is the telling value here, because a controller starts with shutdown enabled. A lost
  // `true` could not be told from the default.
  c.shutdownEnabledIs(false);
  c.pollingEnabledIs(false);
  c.configReadyIs(true);
  c.modelNameIs("UCD9012");
  c.descriptionIs("main controller");
  c.readyIs(true);
  c.debugPowerOffIs(true);
}

void fill(ControllerStatus& s) {
  s.controllerStateIs(ControllerStatus::stateRunning);
  s.controllerVersionIs("1.2");
  fill(*s.diagCommandStatusIs("command"));
  s.operationalModeIs(diagMode);
  s.temperatureIs(41.5);
  s.generationIdReadVoltageIs(11);
  s.generationIdTemperatureIs(12);
  s.resetDescriptionIs("power loss");
  s.firmwareMfrDateIs("2026-01-05");
  s.firmwareVersionIs("2.3.4");
  s.hwReadyIs(true);
  s.reloadDueToKernelPanicIs(eepromReloadCauseOther);
  s.kernelPanicEepromClearedIs(true);
  fill(*s.diagModeStatusIs("mode"));
}

}  // namespace

std::string describe(Config const& config) { return describeTree(config); }
std::string describe(Status const& status) { return describeTree(status); }

Zix::Ptr<Config> sampleConfig(Zix::Ptr<Fru::Gpo> const& gpo,
                              Zix::Ptr<EntityMib::Sensor> const& sensor) {
  auto config = configFactory("config");
  // The descriptor is made first because the controller takes it as an argument. That gives the
  // tree a reference that leads to one of its own members.
  auto const quil =
      config->quilDescIs("bus", Zix::make<SmbusDevice>("smbus"), 1, 2, 0x4e, addrSizeOneByte, true,
                         delayShort, delayLong, true, timeoutLong, 3);
  auto const controller =
      config->realUcd9012ControllerIs("ucd9012", "Main", quil, Zix::make<Gpio::PinConfig>("reset"),
                                      Zix::make<Gpio::PinStatus>("reset"));
  fill(*controller, gpo, sensor);
  // The other two controllers get null arguments, so the sample also covers absent references, for
  // which `named` writes no line.
  config->realUcd9032ControllerIs("ucd9032", "", nullptr, nullptr, nullptr);
  config->realPsocControllerIs("psoc", "", nullptr, nullptr, nullptr);
  // Enters the controller made above a second time, as a reference and not as a new child.
  config->controllerIs(controller);
  return config;
}

Zix::Ptr<Status> sampleStatus() {
  auto status = statusFactory("status");
  fill(*status->realUcd9012ControllerIs("ucd9012"));
  status->realUcd9032ControllerIs("ucd9032");
  status->realPsocControllerIs("psoc");
  status->controllerIs(status->realUcd9012Controller("ucd9012"));
  return status;
}

void SampleTrees::offerOn(Zix::NboAttrLog::Endpoint& endpoint,
                          Zix::NboAttrLog::Access access) const {
  // The pin and the sensor go first, so the endpoint has been given both before it gets the config
  // that refers to them. The pointers are converted to the common base because a braced list needs
  // a single element type.
  for (Zix::Ptr<Zix::Entity> const& root :
       {Zix::Ptr<Zix::Entity>(gpo), Zix::Ptr<Zix::Entity>(sensor), Zix::Ptr<Zix::Entity>(config),
        Zix::Ptr<Zix::Entity>(status)}) {
    endpoint.offer(root, access);
  }
}

}  // namespace Support
