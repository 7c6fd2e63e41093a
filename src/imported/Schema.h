/*
 * Describes the imported types to Facet through macro tables, in which an attribute row holds a
 * kind, a number, two spellings of the name and the C++ type. IMPORTED_TYPES lists the types
 * themselves, and Registration.cpp expands it for binding and for definitions. The other tables
 * are expanded by the schema macros further down. A type stands in the list after the types that
 * its rows or its Base name, so a new one goes below whatever it uses.
 */
#pragma once

// The types and attributes of the imported models.

#include <facets/model/Schema.h>
#include <imported/NamedEntities.h>
#include <imported/PowerController.h>
#include <imported/QuilDescs.h>
#include <imported/Smbus.h>
#include <imported/Units.h>

// clang-format off

/// In the order of registration.
#define IMPORTED_TYPES(X)                                                 \
  X(Value,  Units,                                       Volts)             \
  X(Value,  Units,                                       Celsius)           \
  X(Entity, EntityMib,                                   Sensor)            \
  X(Entity, Environment::Power,                          VoltageRailConfig) \
  X(Entity, Environment::Power,                          VoltageRailStatus) \
  X(Entity, Fru,                                         Gpo)               \
  X(Value,  Hardware,                                    PelixAccelId)      \
  X(Value,  Hardware,                                    PelixAgentId)      \
  X(Value,  Hardware,                                    SmbusId)           \
  X(Value,  Hardware,                                    SmbusDeviceId)     \
  X(Enum,   Hardware,                                    SmbusAddrSize)     \
  X(Enum,   Hardware,                                    SmbusDelay)        \
  X(Enum,   Hardware,                                    SmbusTimeout)      \
  X(Entity, Hardware,                                    SmbusDevice)       \
  X(Entity, Hardware,                                    QuilDesc)          \
  X(Entity, Hardware::Gpio,                              PinConfig)         \
  X(Entity, Hardware::Gpio,                              PinStatus)         \
  X(Enum,   Hardware::PowerController::ControllerConfig, ControllerState)   \
  X(Entity, Hardware::PowerController,                   ControllerConfig)  \
  X(Enum,   Hardware::PowerController::ControllerStatus, ControllerState)   \
  X(Entity, Hardware::PowerController,                   ControllerStatus)  \
  X(Entity, I2cQuil,                                     QuilDesc)          \
  X(Entity, SmbusQuil,                                   QuilDesc)

#define IMPORTED_QUANTITY(X) X(Argument, 2, value, Number, double)
// Shared by the four one-byte wrappers. The row sets no range: the limit of 0x7f for PelixAccelId
// and SmbusId is kept by their constructors, while SmbusDeviceId and PelixAgentId take 0 to 255.
#define IMPORTED_BYTE(X)     X(Argument, 2, value, Number, std::uint8_t)

// The four Argument rows are given to the constructor and the two Scalar rows are not. QuilDesc is
// also the name of a row type here, so the descriptor class is written with its scope,
// Hardware::QuilDesc.
#define IMPORTED_CONTROLLER_CONFIG(X)                                                                  \
  X(Argument, 258, customerName,          CustomerName,          Zix::Name)                            \
  X(Argument, 259, quilDesc,              QuilDesc,              Zix::Ptr<Hardware::QuilDesc>)         \
  X(Argument, 260, resetGpioPinConfig,    ResetGpioPinConfig,    Zix::Ptr<Gpio::PinConfig>)            \
  X(Argument, 261, resetGpioPinStatus,    ResetGpioPinStatus,    Zix::Ptr<Gpio::PinStatus const>)      \
  X(Scalar,   262, autoStartPowerProgram, AutoStartPowerProgram, bool)                                 \
  X(Scalar,   263, controllerState,       ControllerState,       Owner::ControllerState)

// Owner:: selects the ControllerState nested in the type that the table is expanded for; the
// config and the status each have an enumeration of that name, with different states.
#define IMPORTED_CONTROLLER_STATUS(X)                                            \
  X(Scalar, 258, controllerState,   ControllerState,   Owner::ControllerState)   \
  X(Text,   259, controllerVersion, ControllerVersion, Zix::String8)

// busId and device are plain bytes here, while the SMBus table below has a SmbusId and a pointer
// under the same names.
#define IMPORTED_I2C_QUIL_DESC(X)                \
  X(Argument, 386, busId,  BusId,  std::uint8_t) \
  X(Argument, 387, device, Device, std::uint8_t)

// The order of the rows is the order of the constructor's arguments after the name, so
// Config::quilDescIs() and newQuilDesc() have to pass them in this order. Only device is an
// Argument, fixed once the descriptor is made; the ten Scalar rows can be written again later.
#define IMPORTED_SMBUS_QUIL_DESC(X)                                                                  \
  X(Argument, 386, device,                 Device,                 Zix::Ptr<Hardware::SmbusDevice>)  \
  X(Scalar,   387, pelixAccelId,           PelixAccelId,           Hardware::PelixAccelId)           \
  X(Scalar,   388, busId,                  BusId,                  Hardware::SmbusId)                \
  X(Scalar,   389, deviceId,               DeviceId,               Hardware::SmbusDeviceId)          \
  X(Scalar,   390, addrSize,               AddrSize,               Hardware::SmbusAddrSize)          \
  X(Scalar,   391, writeNoStopReadCurrent, WriteNoStopReadCurrent, bool)                             \
  X(Scalar,   392, writeDelay,             WriteDelay,             Hardware::SmbusDelay)             \
  X(Scalar,   393, readDelay,              ReadDelay,              Hardware::SmbusDelay)             \
  X(Scalar,   394, bug30005ExtraDelays,    Bug30005ExtraDelays,    bool)                             \
  X(Scalar,   395, busTimeout,             BusTimeout,             Hardware::SmbusTimeout)           \
  X(Scalar,   396, smbusAgentId,           SmbusAgentId,           Hardware::PelixAgentId)

// The names follow the enumerators in Smbus.h, counted from 0: addrSizeTwoBytes is third here and
// has the number 2. A new enumerator needs its name at the same place.
FACET_ENUM_SCHEMA(Hardware, SmbusAddrSize, "addrSizeNone", "addrSizeOneByte", "addrSizeTwoBytes");
FACET_ENUM_SCHEMA(Hardware, SmbusDelay, "delayNone", "delayShort", "delayMedium", "delayLong");
FACET_ENUM_SCHEMA(Hardware, SmbusTimeout, "timeoutDefault", "timeoutShort", "timeoutLong");
FACET_ENUM_SCHEMA(Hardware::PowerController::ControllerConfig, ControllerState,
                  "stateUnknown", "stateDisabled", "stateEnabled");
FACET_ENUM_SCHEMA(Hardware::PowerController::ControllerStatus, ControllerState,
                  "stateUnknown", "stateStarting", "stateRunning", "stateFailed");

FACET_VALUE_SCHEMA(Units::Volts,            IMPORTED_QUANTITY);
FACET_VALUE_SCHEMA(Units::Celsius,          IMPORTED_QUANTITY);
FACET_VALUE_SCHEMA(Hardware::PelixAccelId,  IMPORTED_BYTE);
FACET_VALUE_SCHEMA(Hardware::PelixAgentId,  IMPORTED_BYTE);
FACET_VALUE_SCHEMA(Hardware::SmbusId,       IMPORTED_BYTE);
FACET_VALUE_SCHEMA(Hardware::SmbusDeviceId, IMPORTED_BYTE);

// Types without attribute rows. Other tables point to SmbusDevice, Hardware::QuilDesc, PinConfig
// and PinStatus, and Hardware::QuilDesc is also a Base.
FACET_ROOT_SCHEMA(EntityMib::Sensor,                     FACET_NO_ROWS);
FACET_ROOT_SCHEMA(Environment::Power::VoltageRailConfig, FACET_NO_ROWS);
FACET_ROOT_SCHEMA(Environment::Power::VoltageRailStatus, FACET_NO_ROWS);
FACET_ROOT_SCHEMA(Fru::Gpo,                              FACET_NO_ROWS);
FACET_ROOT_SCHEMA(Hardware::SmbusDevice,                 FACET_NO_ROWS);
FACET_ROOT_SCHEMA(Hardware::QuilDesc,                    FACET_NO_ROWS);
FACET_ROOT_SCHEMA(Hardware::Gpio::PinConfig,             FACET_NO_ROWS);
FACET_ROOT_SCHEMA(Hardware::Gpio::PinStatus,             FACET_NO_ROWS);

FACET_ENTITY_SCHEMA(Hardware::PowerController::ControllerStatus, IMPORTED_CONTROLLER_STATUS);

// clang-format on

struct Hardware::PowerController::ControllerConfig::Attr : Facet::EntityTraits {
  // Has to come before Constructor, which lists row types declared here, such as CustomerName and
  // QuilDesc. autoStartPowerProgram and controllerState are not in that list: they are set on a
  // finished controller.
  FACET_SCHEMA(Hardware::PowerController::ControllerConfig, IMPORTED_CONTROLLER_CONFIG);
  using Constructor = Facet::List<Facet::NameArgument, CustomerName, QuilDesc, ResetGpioPinConfig,
                                  ResetGpioPinStatus>;
};

struct I2cQuil::QuilDesc::Attr : Facet::EntityTraits {
  FACET_SCHEMA(I2cQuil::QuilDesc, IMPORTED_I2C_QUIL_DESC);
  using Base = Hardware::QuilDesc;
  using Constructor = Facet::List<Facet::NameArgument, BusId, Device>;
};

struct SmbusQuil::QuilDesc::Attr : Facet::EntityTraits {
  // Rows() stands for all eleven rows, so the constructor takes twelve arguments: the name, the
  // device and the ten scalars.
  FACET_SCHEMA(SmbusQuil::QuilDesc, IMPORTED_SMBUS_QUIL_DESC);
  using Base = Hardware::QuilDesc;
  using Constructor = decltype(Facet::List<Facet::NameArgument>() + Rows());
};
