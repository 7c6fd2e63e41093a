/*
 * Explicitly instantiates the stream factory for Ucd9012DiagConfig, a diagnostics configuration.
 */
#include <facets/attrlog/StreamFactory.h>
#include <ucd9012/attrlog/config/Ucd9012DiagConfigAdapter.h>

template struct Facet::StreamFactory<Hardware::Ucd9012::Ucd9012DiagConfig>;
