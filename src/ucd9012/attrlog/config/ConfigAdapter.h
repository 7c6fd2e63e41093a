/*
 * Declares the stream adapter of Config from UCD9012_CONFIG, on top of the controllers' adapters.
 */
#pragma once

#include <facets/attrlog/AdapterNames.h>
#include <imported/Adapters.h>
#include <ucd9012/attrlog/config/ControllerConfigAdapter.h>
#include <ucd9012/model/Schema.h>

namespace Hardware::Ucd9012 {

FACET_STREAM_ADAPTER(Config, UCD9012_CONFIG, 0);

}  // namespace Hardware::Ucd9012
