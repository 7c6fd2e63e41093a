/*
 * Declares the stream adapter of VoltageRailConfig from the macro UCD9012_VOLTAGE_RAIL_CONFIG.
 */
#pragma once

#include <facets/attrlog/AdapterNames.h>
#include <ucd9012/model/Schema.h>

namespace Hardware::Ucd9012 {

FACET_STREAM_ADAPTER(VoltageRailConfig, UCD9012_VOLTAGE_RAIL_CONFIG, 0);

}  // namespace Hardware::Ucd9012
