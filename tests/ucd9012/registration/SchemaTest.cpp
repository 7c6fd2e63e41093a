/*
 * Prints the registered types of this model as text and compares the whole with one literal, so a
 * changed id, flag, order, type or argument shows up as a difference in a line. registeredTypes()
 * supplies the types in the order of registration, and describe(), arguments() and brief() turn
 * them into lines. The literal leaves out inherited attributes, so a separate test compares those
 * with the base type. The remaining tests cover lookup by name, the arguments of children and the
 * attribute names that live entities give.
 */
#include <ucd9012/Ucd9012.h>

#include <gtest/gtest.h>

#include <span>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace Hardware::Ucd9012;
using Zix::ZixAttr;
using Zix::ZixType;

/// A type is given as: sort, name, base, constructor arguments. Below it stand the attributes that
/// it declares itself: id, name, type, [key type, key attribute], the two flag words and the
/// introspection flags, and for those that hold entities the container code and the number of
/// a child's arguments.
constexpr char const* schema = R"(
value enum OperationalMode
  0 modeNormal OperationalMode 20001 40200400 0
  1 diagMode OperationalMode 20001 40200400 0
value enum CauseType
  0 other CauseType 20001 40200400 0
  1 gpio CauseType 20001 40200400 0
  2 mon CauseType 20001 40200400 0
value enum ReloadCauses
  0 rc_unknown ReloadCauses 20001 40200400 0
  1 none ReloadCauses 20001 40200400 0
  2 powerLoss ReloadCauses 20001 40200400 0
  3 watchdog ReloadCauses 20001 40200400 0
  4 reboot ReloadCauses 20001 40200400 0
  5 remoteReboot ReloadCauses 20001 40200400 0
  6 overTemp ReloadCauses 20001 40200400 0
  7 vekSeuError ReloadCauses 20001 40200400 0
  8 dpmSeuError ReloadCauses 20001 40200400 0
  9 cpldSeuError ReloadCauses 20001 40200400 0
  10 upperDpmSeuError ReloadCauses 20001 40200400 0
  11 upperVekSeuError ReloadCauses 20001 40200400 0
  12 internalRail ReloadCauses 20001 40200400 0
  13 plxError ReloadCauses 20001 40200400 0
  14 fansMissing ReloadCauses 20001 40200400 0
  15 lower ReloadCauses 20001 40200400 0
  16 upper ReloadCauses 20001 40200400 0
  17 cpu ReloadCauses 20001 40200400 0
  18 lowerVekSeuError ReloadCauses 20001 40200400 0
  19 systemPowerLoss ReloadCauses 20001 40200400 0
  20 systemOverTemp ReloadCauses 20001 40200400 0
  21 systemWatchdog ReloadCauses 20001 40200400 0
value enum Ucd9012DiagCommand
  0 commandNoop Ucd9012DiagCommand 20001 40200400 0
  1 commandMarginLow Ucd9012DiagCommand 20001 40200400 0
  2 commandMarginHigh Ucd9012DiagCommand 20001 40200400 0
  3 commandNominal Ucd9012DiagCommand 20001 40200400 0
  4 commandReadTemperature Ucd9012DiagCommand 20001 40200400 0
  5 commandReadVoltage Ucd9012DiagCommand 20001 40200400 0
entity Ucd9012DiagConfig : Zix::Entity
    (name Zix::Name)
  154 zixHasAttrLogInterface bool 22001 400 8
  258 command Ucd9012DiagCommand 220143 1000400 2
  259 parameter Zix::String8 [U32] 1a20143 1000400 2
  260 epoch U32 220143 1000400 2
entity Ucd9012DiagModeConfig : Zix::Entity
    (name Zix::Name)
  154 zixHasAttrLogInterface bool 22001 400 8
  258 operationalMode OperationalMode 220143 1000400 2
  259 diagCommandConfig Ucd9012DiagConfig 8220143 11000400 0 code 2 from 1
  0 fwkKey Zix::Name 200001 400 0
value enum Ucd9012DiagResult
  0 success Ucd9012DiagResult 20001 40200400 0
  1 failure Ucd9012DiagResult 20001 40200400 0
entity Ucd9012DiagStatus : Zix::Entity
    (name Zix::Name)
  154 zixHasAttrLogInterface bool 22001 400 8
  258 result Ucd9012DiagResult 220143 1000400 2
  259 data Zix::String8 220143 1000400 2
  260 epoch U32 220143 1000400 2
  0 fwkKey Zix::Name 200001 400 0
entity VoltageRailConfig : Zix::Entity
    (id U8)
    (voltageRailEnvConfig Environment::Power::VoltageRailConfig)
    (voltageRailEnvStatus Environment::Power::VoltageRailStatus)
  154 zixHasAttrLogInterface bool 22001 400 8
  258 id U8 220109 40000400 2
  259 voltageRailEnvConfig Environment::Power::VoltageRailConfig 8220109 40000400 2
  260 voltageRailEnvStatus Environment::Power::VoltageRailStatus 8220109 40000400 2
  261 overrideVoutUvLimit Units::Volts 220143 1000400 2
  262 overrideVoutOvLimit Units::Volts 220143 1000400 2
  263 overridePowerGoodOff Units::Volts 220143 1000400 2
  264 sensorMib EntityMib::Sensor 8220143 1000400 2
  0 fwkKey U8 200001 400 0
value UcdCause
    (reloadCauseKey Hardware::Ucd9012::ReloadCauses)
    (type Hardware::Ucd9012::CauseType)
    (id U32)
    (isRemote bool)
  2 reloadCauseKey ReloadCauses 220109 40000400 2
  3 type CauseType 220109 40000400 2
  4 id U32 220109 40000400 2
  5 isRemote bool 220109 40000400 2
value PsocCause
    (reloadCauseKey Hardware::Ucd9012::ReloadCauses)
    (bitNum U16)
    (origin bool)
  2 reloadCauseKey ReloadCauses 220109 40000400 2
  3 bitNum U16 220109 40000400 2
  4 origin bool 220109 40000400 2
value PageFaultCause
    (reloadCauseKey Hardware::Ucd9012::ReloadCauses)
    (id U32)
    (faultMask U32)
  2 reloadCauseKey ReloadCauses 220109 40000400 2
  3 id U32 220109 40000400 2
  4 faultMask U32 220109 40000400 2
value ExternalVoltageRail
    (railNum U8)
    (faultType U8)
  2 railNum U8 220109 40000400 2
  3 faultType U8 220109 40000400 2
entity ControllerConfig : Hardware::PowerController::ControllerConfig
    (name Zix::Name)
    (customerName Zix::Name)
    (quilDesc Hardware::QuilDesc)
    (resetGpioPinConfig Hardware::Gpio::PinConfig)
    (resetGpioPinStatus Hardware::Gpio::PinStatus)
  154 zixHasAttrLogInterface bool 22001 400 8
  386 generationIdReadVoltage U32 222143 1000400 2
  387 generationIdTemperature U32 222143 1000400 2
  388 isMainController bool 222143 1000400 2
  389 location Zix::String8 222143 1000400 2
  390 voltageRail VoltageRailConfig [U8 id] 9a22143 11000400 0 code 22 keeps from 3
  391 reloadCauseSortKey U32 222143 1000400 2
  392 reloadCause UcdCause [U32] 1a22143 1000400 2
  393 psocReloadCause PsocCause [U32] 1a22143 1000400 2
  394 pageFaultCause PageFaultCause [U32] 1a22143 1000400 2
  395 externalVoltageRail ExternalVoltageRail [U32] 1a22143 1000400 2
  396 operationalMode OperationalMode 222143 1000400 2
  397 diagCommandConfig Ucd9012DiagConfig 8222143 11000400 0 code 2 from 1
  398 diagModeConfig Ucd9012DiagModeConfig [Zix::Name name] 9a22143 11000400 0 code 22 keeps from 1
  399 kernelPanicEepromQuil I2cQuil::QuilDesc 8222143 11000400 0 code 2 from 3
  400 kernelPanicEepromWp Fru::Gpo 8222143 1000400 2
  401 shutdownEnabled bool 222143 1000400 2
  402 pollingEnabled bool 222143 1000400 2
  403 configReady bool 222143 1000400 2
  404 modelName Zix::String8 222143 1000400 2
  405 description Zix::String8 222143 1000400 2
  406 ready bool 222143 1000400 2
  407 debugPowerOff bool 222143 1000400 2
value enum KernelPanicEepromStatus
  0 eepromReloadCauseUnknown KernelPanicEepromStatus 20001 40200400 0
  1 eepromReloadCauseKernelPanic KernelPanicEepromStatus 20001 40200400 0
  2 eepromReloadCauseOther KernelPanicEepromStatus 20001 40200400 0
entity ControllerStatus : Hardware::PowerController::ControllerStatus
    (name Zix::Name)
  154 zixHasAttrLogInterface bool 22001 400 8
  386 diagCommandStatus Ucd9012DiagStatus 8222143 11000400 0 code 2 from 1
  387 operationalMode OperationalMode 222143 1000400 2
  388 temperature Units::Celsius 222143 1000400 2
  389 generationIdReadVoltage U32 222143 1000400 2
  390 generationIdTemperature U32 222143 1000400 2
  391 resetDescription Zix::String8 222143 1000400 2
  392 firmwareMfrDate Zix::String8 222143 1000400 2
  393 firmwareVersion Zix::String8 222143 1000400 2
  394 hwReady bool 222143 1000400 2
  395 reloadDueToKernelPanic KernelPanicEepromStatus 222143 1000400 2
  396 kernelPanicEepromCleared bool 222143 1000400 2
  397 diagModeStatus Ucd9012DiagStatus [Zix::Name name] 9a22143 11000400 0 code 22 keeps from 1
entity Ucd9012ControllerConfig : ControllerConfig
    (name Zix::Name)
    (customerName Zix::Name)
    (quilDesc Hardware::QuilDesc)
    (resetGpioPinConfig Hardware::Gpio::PinConfig)
    (resetGpioPinStatus Hardware::Gpio::PinStatus)
  154 zixHasAttrLogInterface bool 22001 400 8
entity Ucd9012ControllerStatus : ControllerStatus
    (name Zix::Name)
  154 zixHasAttrLogInterface bool 22001 400 8
entity Ucd9032ControllerConfig : ControllerConfig
    (name Zix::Name)
    (customerName Zix::Name)
    (quilDesc Hardware::QuilDesc)
    (resetGpioPinConfig Hardware::Gpio::PinConfig)
    (resetGpioPinStatus Hardware::Gpio::PinStatus)
  154 zixHasAttrLogInterface bool 22001 400 8
entity Ucd9032ControllerStatus : ControllerStatus
    (name Zix::Name)
  154 zixHasAttrLogInterface bool 22001 400 8
entity PsocControllerConfig : ControllerConfig
    (name Zix::Name)
    (customerName Zix::Name)
    (quilDesc Hardware::QuilDesc)
    (resetGpioPinConfig Hardware::Gpio::PinConfig)
    (resetGpioPinStatus Hardware::Gpio::PinStatus)
  154 zixHasAttrLogInterface bool 22001 400 8
entity PsocControllerStatus : ControllerStatus
    (name Zix::Name)
  154 zixHasAttrLogInterface bool 22001 400 8
entity Config : Zix::Entity
    (name Zix::Name)
  154 zixHasAttrLogInterface bool 22001 400 8
  258 quilDesc SmbusQuil::QuilDesc [Zix::Name name] 9a20143 11000400 0 code 22 keeps from 12
  259 realUcd9012Controller Ucd9012ControllerConfig [Zix::Name name] 9a20143 11000400 0 code 22 keeps from 5
  260 realUcd9032Controller Ucd9032ControllerConfig [Zix::Name name] 9a20143 11000400 0 code 22 keeps from 5
  261 realPsocController PsocControllerConfig [Zix::Name name] 9a20143 11000400 0 code 22 keeps from 5
  262 controller ControllerConfig [Zix::Name name] 9a20143 1000400 0 code 22
entity Status : Zix::Entity
    (name Zix::Name)
  154 zixHasAttrLogInterface bool 22001 400 8
  258 realUcd9012Controller Ucd9012ControllerStatus [Zix::Name name] 9a20143 11000400 0 code 22 keeps from 1
  259 realUcd9032Controller Ucd9032ControllerStatus [Zix::Name name] 9a20143 11000400 0 code 22 keeps from 1
  260 realPsocController PsocControllerStatus [Zix::Name name] 9a20143 11000400 0 code 22 keeps from 1
  261 controller ControllerStatus [Zix::Name name] 9a20143 1000400 0 code 22
)";

// Ends with the colons, so that cutting it off leaves the bare type name.
constexpr std::string_view scope = "Hardware::Ucd9012::";

// Cuts the scope off names that begin with it and leaves others whole:
// "Hardware::Ucd9012::UcdCause" becomes "UcdCause", while "Zix::Entity" stays. Argument and key
// types are printed without this function, which is why they appear in full in the schema.
std::string brief(Zix::Name const& fullName) {
  return fullName.str().substr(fullName.view().starts_with(scope) ? scope.size() : 0);
}

// Takes a type or an attribute, since both have the two lists. The lists are parallel: entry i of
// one names the argument and entry i of the other gives its type. Without arguments the result is
// empty, as for the enumerations. The indent of four spaces sets these lines apart from
// attributes, which have two.
std::string arguments(auto const& described) {
  auto const& names = described.constructorArgNameQ();
  auto const& types = described.constructorArgTypeQ();
  EXPECT_EQ(names.size(), types.size());
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i) {
    text += "    (" + names[i].str() + " " + types.at(i).str() + ")\n";
  }
  return text;
}

// Writes one attribute as a line of the schema, leaving out the parts that do not apply. The rail
// collection of ControllerConfig uses them all: "390 voltageRail VoltageRailConfig [U8 id]", then
// the flags "9a22143 11000400 0", then "code 22 keeps from 3".
std::string describe(ZixAttr const& attribute) {
  std::ostringstream text;
  text << "  " << attribute.id() << ' ' << attribute.name() << ' '
       << brief(attribute.type()->fullName());
  // An attribute without a key type is not a collection and gets no brackets. A collection of
  // plain values has a key type but no key attribute, as in "[U32]", while one of entities names
  // the attribute that serves as key, as in "[U8 id]".
  if (attribute.keyType()) {
    text << " [" << attribute.keyType()->fullName();
    if (!attribute.keyAttrName().empty()) text << ' ' << attribute.keyAttrName();
    text << ']';
  }
  // std::hex stays in force for the numbers that follow, so the introspection flags and the
  // container code are hexadecimal too: "code 22" stands for 34.
  text << std::hex << ' ' << attribute.flags().first << ' ' << attribute.flags().second << ' '
       << attribute.introspectionFlags();
  if (attribute.containerCode() != 0) text << " code " << attribute.containerCode();
  // There are three states. If nothing is set, no word is printed, as for the controller
  // collections of Config and Status. Otherwise the value behind it decides between "replaces" and
  // "keeps", so the test for being set has to come first.
  if (attribute.replacesMembers()) text << (*attribute.replacesMembers() ? " replaces" : " keeps");
  // A count of zero prints nothing. The switch back to decimal is needed because of the std::hex
  // above: the twelve arguments of quilDesc would otherwise read "from c".
  if (auto const count = attribute.constructorArgNameQ().size())
    text << " from " << std::dec << count;
  text << '\n';
  return text.str();
}

// Returns this model's types in the order in which they were registered, which the schema text
// relies on. The pointers hold no reference; they count on the reactor to keep the types alive.
std::vector<ZixType*> registeredTypes() {
  std::vector<ZixType*> types;
  for (auto const& type : Zix::IntrospectionReactor::global()->types()) {
    // The reactor is shared by the whole process and may list types of other models as well, so
    // they are filtered by scope.
    if (type->fullName().view().starts_with(scope)) types.push_back(type.get());
  }
  // The tests that loop over the result would pass on an empty list, so the number is checked
  // here. It has to change together with the schema when a type is added or removed.
  EXPECT_EQ(types.size(), 24U);
  return types;
}

// The number of attributes at the front of a type's list that come from its base. Types without a
// base, such as the values and enumerations, have none.
std::size_t inheritedCount(ZixType const& type) {
  return type.base() ? type.base()->attributeQ().size() : 0;
}

TEST(RegisteredSchema, IsExactlyThis) {
  // The raw literal begins with a line break right after its opening parenthesis, so the text
  // needs one too.
  std::string text = "\n";
  for (ZixType const* const type : registeredTypes()) {
    // The words add up: an enumeration is also a value and prints "value enum", a structure prints
    // "value" and an entity "entity".
    text += type->isEntity() ? "entity " : "";
    text += type->isValue() ? "value " : "";
    text += type->isEnumType() ? "enum " : "";
    text += brief(type->fullName());
    text += type->base() ? " : " + brief(type->base()->fullName()) + "\n" : "\n";
    text += arguments(*type);
    // Skips the inherited part, so that just the type's own attributes are printed. The type's
    // list must be at least as long as its base's for this to hold. Ucd9012ControllerConfig, for
    // example, prints one line, although its list also has the attributes of ControllerConfig.
    for (auto const& attribute : std::span(type->attributeQ()).subspan(inheritedCount(*type))) {
      text += describe(*attribute);
    }
  }
  EXPECT_EQ(text, schema);
}

// Printing the schema skips the first attributes of each list on the strength of what is checked
// here: they match those of the base, in the same order.
TEST(RegisteredSchema, ATypeBeginsWithItsOwnCopiesOfTheAttributesOfItsBase) {
  for (ZixType const* const type : registeredTypes()) {
    for (std::size_t i = 0; i < inheritedCount(*type); ++i) {
      auto const& original = type->base()->attributeQ()[i];
      // at() throws if the type's list is shorter than its base's, where a plain index would read
      // past the end.
      auto const& copy = type->attributeQ().at(i);
      EXPECT_EQ(describe(*copy) + arguments(*copy), describe(*original) + arguments(*original));
      // Equal text is not enough: looking the name up in the derived type must not lead to the
      // object that belongs to the base.
      EXPECT_NE(type->attrScope()->attr(copy->name()), original);
    }
  }
}

// Checks the lookup tables against the lists. The full name must lead to the same descriptor, and
// an attribute's name to one with the same id.
TEST(RegisteredSchema, EveryTypeAndEveryAttributeIsFoundByItsName) {
  for (ZixType const* const type : registeredTypes()) {
    SCOPED_TRACE(type->name());
    EXPECT_EQ(ZixType::typeNode(Zix::String8(scope) + type->name()), type);
    EXPECT_TRUE(type->hasGenericIfSupport());
    for (auto const& attribute : type->attributeQ()) {
      auto const found = type->attrScope()->attr(attribute->name());
      ASSERT_NE(found, nullptr) << attribute->name();
      // The ids are compared and not the pointers, because a name can stand in the list twice.
      // zixHasAttrLogInterface does in Ucd9012ControllerConfig, once inherited and once declared
      // again, both with id 154.
      EXPECT_EQ(found->id(), attribute->id());
    }
    // The attribute "value" is kept apart from the list, which holds the enumerators. Its id 1 may
    // therefore equal that of an enumerator, such as diagMode.
    if (type->isEnumType()) {
      ASSERT_NE(type->valAttr(), nullptr);
      EXPECT_EQ(type->valAttr()->name(), "value");
      EXPECT_EQ(type->valAttr()->id(), 1);
    }
  }
}

// An attribute that makes children carries its own copy of the argument list, and this copy must
// agree with the constructor of the child's type. If the two differed, a caller that follows the
// attribute would pass the wrong list.
TEST(RegisteredSchema, AChildIsMadeFromTheArgumentsOfItsType) {
  for (ZixType const* const type : registeredTypes()) {
    for (auto const& attribute : type->attributeQ()) {
      // Attributes that hold entities made elsewhere, such as controller in Config, have no
      // argument list to compare.
      if (!attribute->isInstantiating()) continue;
      EXPECT_EQ(arguments(*attribute), arguments(*attribute->type())) << attribute->name();
    }
  }
  // The two QuilDesc types belong to other models, so the schema above shows just the number of
  // their arguments, 3 and 12. Here their names, types and order are fixed as well.
  EXPECT_EQ("\n" + arguments(*I2cQuil::QuilDesc::_fwkType()), R"(
    (name Zix::Name)
    (busId U8)
    (device U8)
)");
  EXPECT_EQ("\n" + arguments(*SmbusQuil::QuilDesc::_fwkType()), R"(
    (name Zix::Name)
    (device Hardware::SmbusDevice)
    (pelixAccelId Hardware::PelixAccelId)
    (busId Hardware::SmbusId)
    (deviceId Hardware::SmbusDeviceId)
    (addrSize Hardware::SmbusAddrSize)
    (writeNoStopReadCurrent bool)
    (writeDelay Hardware::SmbusDelay)
    (readDelay Hardware::SmbusDelay)
    (bug30005ExtraDelays bool)
    (busTimeout Hardware::SmbusTimeout)
    (smbusAgentId Hardware::PelixAgentId)
)");
}

TEST(RegisteredSchema, AnEntityNamesItsOwnAndItsInheritedAttributes) {
  // The three entity arguments may be null, since the test needs nothing but names from this
  // controller.
  auto const controller = Zix::make<PsocControllerConfig>("a", "", nullptr, nullptr, nullptr);
  // The list includes the inherited attributes, so ids from each level of the hierarchy are asked
  // for.
  for (auto const& attribute : controller->fwkType()->attributeQ()) {
    EXPECT_EQ(controller->attributeString(attribute->id()), attribute->name());
  }
  // 262 lies below 386, the first id that ControllerConfig adds after the one it declares again,
  // so the name comes from the base in the other model. An id that nobody declares, such as 408,
  // one past the last, gives a text with the number and does not throw.
  EXPECT_EQ(controller->attributeString(262), "autoStartPowerProgram");
  EXPECT_EQ(controller->attributeString(408), "attribute 408");
  EXPECT_EQ(Zix::make<PsocControllerStatus>("a")->attributeString(259), "controllerVersion");
}

}  // namespace
