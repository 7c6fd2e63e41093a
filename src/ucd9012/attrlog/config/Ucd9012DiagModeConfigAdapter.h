/*
 * Declares the stream adapter of Ucd9012DiagModeConfig from UCD9012_DIAG_MODE_CONFIG, on top of
 * the Ucd9012DiagConfig adapter.
 */
#pragma once

#include <facets/attrlog/AdapterNames.h>
#include <ucd9012/attrlog/config/Ucd9012DiagConfigAdapter.h>
#include <ucd9012/model/Schema.h>

namespace Hardware::Ucd9012 {

FACET_STREAM_ADAPTER(Ucd9012DiagModeConfig, UCD9012_DIAG_MODE_CONFIG, 0);

}  // namespace Hardware::Ucd9012
