/*
 * Declares the stream adapter of Status from UCD9012_STATUS, on top of the controllers' adapters.
 */
#pragma once

#include <facets/attrlog/AdapterNames.h>
#include <ucd9012/attrlog/status/ControllerStatusAdapter.h>
#include <ucd9012/model/Schema.h>

namespace Hardware::Ucd9012 {

FACET_STREAM_ADAPTER(Status, UCD9012_STATUS, 0);

}  // namespace Hardware::Ucd9012
