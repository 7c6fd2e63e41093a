#pragma once

// The model's types and attributes, each stated once. Registration, the attribute log and
// reflection all follow from these lists. A row is X(kind, id, name, Name, type); the default
// stands with the data member in the entity's header.

#include <facets/model/Schema.h>
#include <imported/Schema.h>
#include <ucd9012/model/Config.h>
#include <ucd9012/model/Status.h>

// clang-format off

/// In the order of registration.
#define UCD9012_TYPES(X)                                \
  X(Enum,   Hardware::Ucd9012, OperationalMode)         \
  X(Enum,   Hardware::Ucd9012, CauseType)               \
  X(Enum,   Hardware::Ucd9012, ReloadCauses)            \
  X(Enum,   Hardware::Ucd9012, Ucd9012DiagCommand)      \
  X(Entity, Hardware::Ucd9012, Ucd9012DiagConfig)       \
  X(Entity, Hardware::Ucd9012, Ucd9012DiagModeConfig)   \
  X(Enum,   Hardware::Ucd9012, Ucd9012DiagResult)       \
  X(Entity, Hardware::Ucd9012, Ucd9012DiagStatus)       \
  X(Entity, Hardware::Ucd9012, VoltageRailConfig)       \
  X(Value,  Hardware::Ucd9012, UcdCause)                \
  X(Value,  Hardware::Ucd9012, PsocCause)               \
  X(Value,  Hardware::Ucd9012, PageFaultCause)          \
  X(Value,  Hardware::Ucd9012, ExternalVoltageRail)     \
  X(Entity, Hardware::Ucd9012, ControllerConfig)        \
  X(Enum,   Hardware::Ucd9012, KernelPanicEepromStatus) \
  X(Entity, Hardware::Ucd9012, ControllerStatus)        \
  X(Entity, Hardware::Ucd9012, Ucd9012ControllerConfig) \
  X(Entity, Hardware::Ucd9012, Ucd9012ControllerStatus) \
  X(Entity, Hardware::Ucd9012, Ucd9032ControllerConfig) \
  X(Entity, Hardware::Ucd9012, Ucd9032ControllerStatus) \
  X(Entity, Hardware::Ucd9012, PsocControllerConfig)    \
  X(Entity, Hardware::Ucd9012, PsocControllerStatus)    \
  X(Entity, Hardware::Ucd9012, Config)                  \
  X(Entity, Hardware::Ucd9012, Status)

// Values

#define UCD9012_UCD_CAUSE(X)                                   \
  X(Argument, 2, reloadCauseKey, ReloadCauseKey, ReloadCauses) \
  X(Argument, 3, type,           Type,           CauseType)    \
  X(Argument, 4, id,             Id,             unsigned)     \
  X(Argument, 5, isRemote,       IsRemote,       bool)

#define UCD9012_PSOC_CAUSE(X)                                   \
  X(Argument, 2, reloadCauseKey, ReloadCauseKey, ReloadCauses)  \
  X(Argument, 3, bitNum,         BitNum,         std::uint16_t) \
  X(Argument, 4, origin,         Origin,         bool)

#define UCD9012_PAGE_FAULT_CAUSE(X)                            \
  X(Argument, 2, reloadCauseKey, ReloadCauseKey, ReloadCauses) \
  X(Argument, 3, id,             Id,             unsigned)     \
  X(Argument, 4, faultMask,      FaultMask,      unsigned)

#define UCD9012_EXTERNAL_VOLTAGE_RAIL(X)             \
  X(Argument, 2, railNum,   RailNum,   std::uint8_t) \
  X(Argument, 3, faultType, FaultType, std::uint8_t)

// The configuration tree

#define UCD9012_CONFIG(X)                                                                   \
  X(Children,   258, quilDesc,              QuilDesc,              SmbusQuil::QuilDesc)     \
  X(Children,   259, realUcd9012Controller, RealUcd9012Controller, Ucd9012ControllerConfig) \
  X(Children,   260, realUcd9032Controller, RealUcd9032Controller, Ucd9032ControllerConfig) \
  X(Children,   261, realPsocController,    RealPsocController,    PsocControllerConfig)    \
  X(References, 262, controller,            Controller,            ControllerConfig)

#define UCD9012_CONTROLLER_CONFIG(X)                                                                \
  X(Scalar,    386, generationIdReadVoltage, GenerationIdReadVoltage, unsigned)                     \
  X(Scalar,    387, generationIdTemperature, GenerationIdTemperature, unsigned)                     \
  X(Scalar,    388, isMainController,        IsMainController,        bool)                         \
  X(Text,      389, location,                Location,                Zix::String8)                 \
  X(Children,  390, voltageRail,             VoltageRail,             VoltageRailConfig)            \
  X(Scalar,    391, reloadCauseSortKey,      ReloadCauseSortKey,      unsigned)                     \
  X(Values,    392, reloadCause,             ReloadCause,             UcdCause)                     \
  X(Values,    393, psocReloadCause,         PsocReloadCause,         PsocCause)                    \
  X(Values,    394, pageFaultCause,          PageFaultCause,          Ucd9012::PageFaultCause)      \
  X(Values,    395, externalVoltageRail,     ExternalVoltageRail,     Ucd9012::ExternalVoltageRail) \
  X(Scalar,    396, operationalMode,         OperationalMode,         Ucd9012::OperationalMode)     \
  X(Child,     397, diagCommandConfig,       DiagCommandConfig,       Ucd9012DiagConfig)            \
  X(Children,  398, diagModeConfig,          DiagModeConfig,          Ucd9012DiagModeConfig)        \
  X(Child,     399, kernelPanicEepromQuil,   KernelPanicEepromQuil,   I2cQuil::QuilDesc)            \
  X(Reference, 400, kernelPanicEepromWp,     KernelPanicEepromWp,     Fru::Gpo)                     \
  X(Scalar,    401, shutdownEnabled,         ShutdownEnabled,         bool)                         \
  X(Scalar,    402, pollingEnabled,          PollingEnabled,          bool)                         \
  X(Scalar,    403, configReady,             ConfigReady,             bool)                         \
  X(Text,      404, modelName,               ModelName,               Zix::String8)                 \
  X(Text,      405, description,             Description,             Zix::String8)                 \
  X(Scalar,    406, ready,                   Ready,                   bool)                         \
  X(Scalar,    407, debugPowerOff,           DebugPowerOff,           bool)

#define UCD9012_VOLTAGE_RAIL_CONFIG(X)                                                                           \
  X(Argument,  258, id,                   Id,                   std::uint8_t)                                    \
  X(Argument,  259, voltageRailEnvConfig, VoltageRailEnvConfig, Zix::Ptr<Environment::Power::VoltageRailConfig>) \
  X(Argument,  260, voltageRailEnvStatus, VoltageRailEnvStatus, Zix::Ptr<Environment::Power::VoltageRailStatus>) \
  X(Scalar,    261, overrideVoutUvLimit,  OverrideVoutUvLimit,  Units::Volts)                                    \
  X(Scalar,    262, overrideVoutOvLimit,  OverrideVoutOvLimit,  Units::Volts)                                    \
  X(Scalar,    263, overridePowerGoodOff, OverridePowerGoodOff, Units::Volts)                                    \
  X(Reference, 264, sensorMib,            SensorMib,            EntityMib::Sensor)

#define UCD9012_DIAG_MODE_CONFIG(X)                                              \
  X(Scalar, 258, operationalMode,   OperationalMode,   Ucd9012::OperationalMode) \
  X(Child,  259, diagCommandConfig, DiagCommandConfig, Ucd9012DiagConfig)

#define UCD9012_DIAG_CONFIG(X)                             \
  X(Scalar, 258, command,   Command,   Ucd9012DiagCommand) \
  X(Values, 259, parameter, Parameter, Zix::String8)       \
  X(Scalar, 260, epoch,     Epoch,     unsigned)

// The status tree

#define UCD9012_STATUS(X)                                                                   \
  X(Children,   258, realUcd9012Controller, RealUcd9012Controller, Ucd9012ControllerStatus) \
  X(Children,   259, realUcd9032Controller, RealUcd9032Controller, Ucd9032ControllerStatus) \
  X(Children,   260, realPsocController,    RealPsocController,    PsocControllerStatus)    \
  X(References, 261, controller,            Controller,            ControllerStatus)

#define UCD9012_CONTROLLER_STATUS(X)                                                             \
  X(Child,    386, diagCommandStatus,        DiagCommandStatus,        Ucd9012DiagStatus)        \
  X(Scalar,   387, operationalMode,          OperationalMode,          Ucd9012::OperationalMode) \
  X(Scalar,   388, temperature,              Temperature,              Units::Celsius)           \
  X(Scalar,   389, generationIdReadVoltage,  GenerationIdReadVoltage,  unsigned)                 \
  X(Scalar,   390, generationIdTemperature,  GenerationIdTemperature,  unsigned)                 \
  X(Text,     391, resetDescription,         ResetDescription,         Zix::String8)             \
  X(Text,     392, firmwareMfrDate,          FirmwareMfrDate,          Zix::String8)             \
  X(Text,     393, firmwareVersion,          FirmwareVersion,          Zix::String8)             \
  X(Scalar,   394, hwReady,                  HwReady,                  bool)                     \
  X(Scalar,   395, reloadDueToKernelPanic,   ReloadDueToKernelPanic,   KernelPanicEepromStatus)  \
  X(Scalar,   396, kernelPanicEepromCleared, KernelPanicEepromCleared, bool)                     \
  X(Children, 397, diagModeStatus,           DiagModeStatus,           Ucd9012DiagStatus)

#define UCD9012_DIAG_STATUS(X)                      \
  X(Scalar, 258, result, Result, Ucd9012DiagResult) \
  X(Text,   259, data,   Data,   Zix::String8)      \
  X(Scalar, 260, epoch,  Epoch,  unsigned)

// clang-format on

FACET_ENUM_SCHEMA(Hardware::Ucd9012, ReloadCauses, "rc_unknown", "none", "powerLoss", "watchdog",
                  "reboot", "remoteReboot", "overTemp", "vekSeuError", "dpmSeuError",
                  "cpldSeuError", "upperDpmSeuError", "upperVekSeuError", "internalRail",
                  "plxError", "fansMissing", "lower", "upper", "cpu", "lowerVekSeuError",
                  "systemPowerLoss", "systemOverTemp", "systemWatchdog");
FACET_ENUM_SCHEMA(Hardware::Ucd9012, OperationalMode, "modeNormal", "diagMode");
FACET_ENUM_SCHEMA(Hardware::Ucd9012, Ucd9012DiagCommand, "commandNoop", "commandMarginLow",
                  "commandMarginHigh", "commandNominal", "commandReadTemperature",
                  "commandReadVoltage");
FACET_ENUM_SCHEMA(Hardware::Ucd9012, Ucd9012DiagResult, "success", "failure");
FACET_ENUM_SCHEMA(Hardware::Ucd9012, CauseType, "other", "gpio", "mon");
FACET_ENUM_SCHEMA(Hardware::Ucd9012, KernelPanicEepromStatus, "eepromReloadCauseUnknown",
                  "eepromReloadCauseKernelPanic", "eepromReloadCauseOther");

FACET_VALUE_SCHEMA(Hardware::Ucd9012::UcdCause, UCD9012_UCD_CAUSE);
FACET_VALUE_SCHEMA(Hardware::Ucd9012::PsocCause, UCD9012_PSOC_CAUSE);
FACET_VALUE_SCHEMA(Hardware::Ucd9012::PageFaultCause, UCD9012_PAGE_FAULT_CAUSE);
FACET_VALUE_SCHEMA(Hardware::Ucd9012::ExternalVoltageRail, UCD9012_EXTERNAL_VOLTAGE_RAIL);

FACET_ENTITY_SCHEMA(Hardware::Ucd9012::Ucd9012DiagConfig, UCD9012_DIAG_CONFIG);

struct Hardware::Ucd9012::Ucd9012DiagModeConfig::Attr : Facet::EntityTraits {
  FACET_SCHEMA(Hardware::Ucd9012::Ucd9012DiagModeConfig, UCD9012_DIAG_MODE_CONFIG);
  using FwkKey = Zix::Name;
};

struct Hardware::Ucd9012::Ucd9012DiagStatus::Attr : Facet::EntityTraits {
  FACET_SCHEMA(Hardware::Ucd9012::Ucd9012DiagStatus, UCD9012_DIAG_STATUS);
  using FwkKey = Zix::Name;
};

struct Hardware::Ucd9012::VoltageRailConfig::Attr : Facet::EntityTraits {
  FACET_SCHEMA(Hardware::Ucd9012::VoltageRailConfig, UCD9012_VOLTAGE_RAIL_CONFIG);
  using Constructor = Facet::List<Id, VoltageRailEnvConfig, VoltageRailEnvStatus>;
  using FwkKey = std::uint8_t;
};

struct Hardware::Ucd9012::ControllerConfig::Attr : Facet::EntityTraits {
  FACET_SCHEMA(Hardware::Ucd9012::ControllerConfig, UCD9012_CONTROLLER_CONFIG);
  using Base = PowerController::ControllerConfig;
  using Constructor = Base::Attr::Constructor;
};

struct Hardware::Ucd9012::ControllerStatus::Attr : Facet::EntityTraits {
  FACET_SCHEMA(Hardware::Ucd9012::ControllerStatus, UCD9012_CONTROLLER_STATUS);
  using Base = PowerController::ControllerStatus;
};

FACET_VARIANT_SCHEMA(Hardware::Ucd9012::Ucd9012ControllerConfig, ControllerConfig);
FACET_VARIANT_SCHEMA(Hardware::Ucd9012::Ucd9032ControllerConfig, ControllerConfig);
FACET_VARIANT_SCHEMA(Hardware::Ucd9012::PsocControllerConfig, ControllerConfig);
FACET_VARIANT_SCHEMA(Hardware::Ucd9012::Ucd9012ControllerStatus, ControllerStatus);
FACET_VARIANT_SCHEMA(Hardware::Ucd9012::Ucd9032ControllerStatus, ControllerStatus);
FACET_VARIANT_SCHEMA(Hardware::Ucd9012::PsocControllerStatus, ControllerStatus);

FACET_ROOT_SCHEMA(Hardware::Ucd9012::Config, UCD9012_CONFIG);
FACET_ROOT_SCHEMA(Hardware::Ucd9012::Status, UCD9012_STATUS);
