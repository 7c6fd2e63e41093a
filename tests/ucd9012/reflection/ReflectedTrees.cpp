// This file must include no header of a model.

#include "ReflectedTrees.h"

namespace ReflectedTrees {
namespace {

using namespace Support;

Zix::Name inModel(char const* name) { return "Hardware::Ucd9012::" + Zix::String8(name); }

// Looked up by name in the type that `of` has at run time, so no model class is needed. The
// attribute must exist, as the result of the search is used unchecked.
Zix::ZixType& typeOfAttribute(Generic const& of, char const* attribute) {
  return *of->type()->attrScope()->attr(attribute)->type();
}

/// Each attribute is given the value that its registered type reads from the text.
void fill(Generic const& entity, std::vector<std::pair<char const*, char const*>> const& texts) {
  // The texts are set in the order given. The type of the attribute reads the text, so "True"
  // becomes a truth value for one attribute and would be plain text for another.
  for (auto const& [attribute, text] : texts) {
    set(entity, attribute, typeOfAttribute(entity, attribute).genericIf(text, false));
  }
}

/// Reads each argument by its registered type. `described` is a type or an attribute.
Generic argumentsFor(auto const& described, std::vector<char const*> const& texts) {
  Zix::GenericIf::List arguments;
  for (char const* const text : texts) {
    // The size of the list so far is the position of the next argument, 0 for the first. The texts
    // must therefore follow the order of the constructor.
    arguments.push_back(fromText(described.constructorArgTypeQ().at(arguments.size()), text));
  }
  return aList(arguments);
}

// Setting a child attribute to a list of arguments makes the child, which is returned so that the
// caller can fill it.
Generic addChild(Generic const& parent, char const* attribute,
                 std::vector<char const*> const& arguments) {
  return set(parent, attribute,
             argumentsFor(*parent->type()->attrScope()->attr(attribute), arguments));
}

// Builds the value from its fields and then sets it. Without a key the attribute is a plain one;
// with a key the value becomes that member of a collection.
void setValue(Generic const& entity, char const* attribute, std::vector<char const*> const& fields,
              Generic const& key = nullptr) {
  Zix::ZixType const& type = typeOfAttribute(entity, attribute);
  set(entity, attribute, type.genericIf(argumentsFor(type, fields).get(), false), key);
}

// Works for any parent that has a `diagCommandConfig`, which here are both the controller and its
// mode.
void addCommand(Generic const& parent, char const* name) {
  Generic const command = addChild(parent, "diagCommandConfig", {name});
  fill(command, {{"command", "commandMarginLow"}, {"epoch", "4"}});
  set(command, "parameter", aText("rail 3"), aNumber(1));
}

void fillControllerConfig(Generic const& controller) {
  // Text that contains a blank is in quotes, while a single word such as UCD9012 stands bare.
  fill(controller, {{"autoStartPowerProgram", "True"},
                    {"controllerState", "stateEnabled"},
                    {"generationIdReadVoltage", "11"},
                    {"generationIdTemperature", "12"},
                    {"isMainController", "True"},
                    {"location", "'slot 1'"},
                    {"reloadCauseSortKey", "13"},
                    {"operationalMode", "diagMode"},
                    {"kernelPanicEepromWp", "/wp"},
                    {"shutdownEnabled", "False"},
                    {"pollingEnabled", "False"},
                    {"configReady", "True"},
                    {"modelName", "UCD9012"},
                    {"description", "'main controller'"},
                    {"ready", "True"},
                    {"debugPowerOff", "True"}});

  // The first text is the number of the rail; the other two are read by the types of their
  // arguments.
  Generic const rail = addChild(controller, "voltageRail", {"3", "/wanted/core", "/seen/core"});
  setValue(rail, "overrideVoutUvLimit", {"0.75"});
  setValue(rail, "overrideVoutOvLimit", {"1.25"});
  setValue(rail, "overridePowerGoodOff", {"0.5"});
  fill(rail, {{"sensorMib", "/vout"}});

  // These take a key of their own: 1, 2, 3 and 4, one for each of the four collections.
  setValue(controller, "reloadCause", {"powerLoss", "gpio", "5", "True"}, aNumber(1));
  setValue(controller, "psocReloadCause", {"watchdog", "6", "True"}, aNumber(2));
  setValue(controller, "pageFaultCause", {"overTemp", "7", "240"}, aNumber(3));
  setValue(controller, "externalVoltageRail", {"8", "9"}, aNumber(4));

  addCommand(controller, "command");
  Generic const mode = addChild(controller, "diagModeConfig", {"mode"});
  fill(mode, {{"operationalMode", "diagMode"}});
  // Hangs below the mode and not the controller, so the tree has commands at two depths.
  addCommand(mode, "modeCommand");
  addChild(controller, "kernelPanicEepromQuil", {"eeprom", "2", "80"});
}

void fillControllerStatus(Generic const& controller) {
  fill(controller, {{"controllerState", "stateRunning"},
                    {"controllerVersion", "1.2"},
                    {"operationalMode", "diagMode"},
                    {"temperature", "Value('Units::Celsius', ** {'value': 41.5})"},
                    {"generationIdReadVoltage", "11"},
                    {"generationIdTemperature", "12"},
                    {"resetDescription", "'power loss'"},
                    {"firmwareMfrDate", "2026-01-05"},
                    {"firmwareVersion", "2.3.4"},
                    {"hwReady", "True"},
                    {"reloadDueToKernelPanic", "eepromReloadCauseOther"},
                    {"kernelPanicEepromCleared", "True"}});
  // The two children have `result`, `data` and `epoch` in common, so one loop fills both. They are
  // made in the order of the list, before the first is filled.
  for (Generic const& diag : {addChild(controller, "diagCommandStatus", {"command"}),
                              addChild(controller, "diagModeStatus", {"mode"})}) {
    fill(diag, {{"result", "failure"}, {"data", "'no answer'"}, {"epoch", "4"}});
  }
}

}  // namespace

Generic buildConfig() {
  Generic const config = fromList(inModel("Config"), {aName("config")});
  // Made before the controller, which takes it as a constructor argument. Nested values are
  // written with the name of their type and their fields.
  Generic const quil =
      addChild(config, "quilDesc",
               {"bus", "/smbus", "Value('Hardware::PelixAccelId', ** {'value': 1})",
                "Value('Hardware::SmbusId', ** {'value': 2})",
                "Value('Hardware::SmbusDeviceId', ** {'value': 78})", "addrSizeOneByte", "True",
                "delayShort", "delayLong", "True", "timeoutLong",
                "Value('Hardware::PelixAgentId', ** {'value': 3})"});
  // Called with generic values and not through `addChild`, because `quil` is an object already
  // made and not a text to be read.
  Generic const controller = create(config, "realUcd9012Controller",
                                    {aName("ucd9012"), aName("Main"), quil,
                                     fromText("Hardware::Gpio::PinConfig", "/wanted/reset"),
                                     fromText("Hardware::Gpio::PinStatus", "/seen/reset")});
  fillControllerConfig(controller);
  // The word None stands in the texts where the call below passes `nullptr`. Neither of these two
  // controllers is filled any further.
  addChild(config, "realUcd9032Controller", {"ucd9032", "''", "None", "None", "None"});
  create(config, "realPsocController", {aName("psoc"), aName(""), nullptr, nullptr, nullptr});
  set(config, "controller", controller);
  return config;
}

// The counterpart for the status side, where a controller takes nothing but its name. Just the
// first is filled, and it is the one that `controller` then refers to, so it must be made before
// that is set.
Generic buildStatus() {
  Generic const status = fromList(inModel("Status"), {aName("status")});
  Generic const controller = addChild(status, "realUcd9012Controller", {"ucd9012"});
  fillControllerStatus(controller);
  addChild(status, "realUcd9032Controller", {"ucd9032"});
  addChild(status, "realPsocController", {"psoc"});
  set(status, "controller", controller);
  return status;
}

}  // namespace ReflectedTrees
