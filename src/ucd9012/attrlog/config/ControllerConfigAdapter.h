/*
 * Declares the stream adapter of ControllerConfig from UCD9012_CONTROLLER_CONFIG, and the three
 * controller kinds as variants, which name no table of their own here.
 */
#pragma once

#include <facets/attrlog/AdapterNames.h>
#include <imported/Adapters.h>
#include <ucd9012/attrlog/config/Ucd9012DiagModeConfigAdapter.h>
#include <ucd9012/attrlog/config/VoltageRailConfigAdapter.h>
#include <ucd9012/model/Schema.h>

namespace Hardware::Ucd9012 {

FACET_STREAM_ADAPTER(ControllerConfig, UCD9012_CONTROLLER_CONFIG, 1);
FACET_VARIANT_ADAPTER(Ucd9012ControllerConfig);
FACET_VARIANT_ADAPTER(Ucd9032ControllerConfig);
FACET_VARIANT_ADAPTER(PsocControllerConfig);

}  // namespace Hardware::Ucd9012
