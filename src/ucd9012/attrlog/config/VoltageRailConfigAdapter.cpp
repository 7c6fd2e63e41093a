/*
 * Explicitly instantiates the stream factory for this model's own VoltageRailConfig.
 */
#include <facets/attrlog/StreamFactory.h>
#include <ucd9012/attrlog/config/VoltageRailConfigAdapter.h>

template struct Facet::StreamFactory<Hardware::Ucd9012::VoltageRailConfig>;
