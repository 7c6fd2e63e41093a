/*
 * Declares the stream adapters of the imported entities and names the list of rows for each, or
 * `FACET_NO_ROWS`. The last argument is 1 for the two classes that derive from
 * `Hardware::QuilDesc` and 0 for those that derive directly from `Zix::Entity`.
 */
#pragma once

#include <facets/attrlog/AdapterNames.h>
#include <imported/Schema.h>

FACET_STREAM_ADAPTER(EntityMib::Sensor, FACET_NO_ROWS, 0);
FACET_STREAM_ADAPTER(Environment::Power::VoltageRailConfig, FACET_NO_ROWS, 0);
FACET_STREAM_ADAPTER(Environment::Power::VoltageRailStatus, FACET_NO_ROWS, 0);
FACET_STREAM_ADAPTER(Fru::Gpo, FACET_NO_ROWS, 0);
FACET_STREAM_ADAPTER(Hardware::SmbusDevice, FACET_NO_ROWS, 0);
FACET_STREAM_ADAPTER(Hardware::QuilDesc, FACET_NO_ROWS, 0);
FACET_STREAM_ADAPTER(Hardware::Gpio::PinConfig, FACET_NO_ROWS, 0);
FACET_STREAM_ADAPTER(Hardware::Gpio::PinStatus, FACET_NO_ROWS, 0);
FACET_STREAM_ADAPTER(Hardware::PowerController::ControllerConfig, IMPORTED_CONTROLLER_CONFIG, 0);
FACET_STREAM_ADAPTER(Hardware::PowerController::ControllerStatus, IMPORTED_CONTROLLER_STATUS, 0);
FACET_STREAM_ADAPTER(I2cQuil::QuilDesc, IMPORTED_I2C_QUIL_DESC, 1);
FACET_STREAM_ADAPTER(SmbusQuil::QuilDesc, IMPORTED_SMBUS_QUIL_DESC, 1);
