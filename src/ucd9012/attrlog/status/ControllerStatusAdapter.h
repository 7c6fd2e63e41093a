/*
 * Declares the stream adapter of ControllerStatus from UCD9012_CONTROLLER_STATUS, and the three
 * controller kinds as variants without a table here.
 */
#pragma once

#include <facets/attrlog/AdapterNames.h>
#include <imported/Adapters.h>
#include <ucd9012/attrlog/status/Ucd9012DiagStatusAdapter.h>
#include <ucd9012/model/Schema.h>

namespace Hardware::Ucd9012 {

FACET_STREAM_ADAPTER(ControllerStatus, UCD9012_CONTROLLER_STATUS, 1);
FACET_VARIANT_ADAPTER(Ucd9012ControllerStatus);
FACET_VARIANT_ADAPTER(Ucd9032ControllerStatus);
FACET_VARIANT_ADAPTER(PsocControllerStatus);

}  // namespace Hardware::Ucd9012
