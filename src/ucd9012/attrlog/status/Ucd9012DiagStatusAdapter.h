/*
 * Declares the stream adapter of Ucd9012DiagStatus from the macro UCD9012_DIAG_STATUS.
 */
#pragma once

#include <facets/attrlog/AdapterNames.h>
#include <ucd9012/model/Schema.h>

namespace Hardware::Ucd9012 {

FACET_STREAM_ADAPTER(Ucd9012DiagStatus, UCD9012_DIAG_STATUS, 0);

}  // namespace Hardware::Ucd9012
