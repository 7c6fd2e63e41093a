/*
 * Explicitly instantiates the stream factory for Ucd9012DiagStatus, a diagnostics status.
 */
#include <facets/attrlog/StreamFactory.h>
#include <ucd9012/attrlog/status/Ucd9012DiagStatusAdapter.h>

template struct Facet::StreamFactory<Hardware::Ucd9012::Ucd9012DiagStatus>;
