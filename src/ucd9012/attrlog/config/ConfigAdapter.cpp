/*
 * Explicitly instantiates the stream factory for Config, the configuration root.
 */
#include <facets/attrlog/StreamFactory.h>
#include <ucd9012/attrlog/config/ConfigAdapter.h>

template struct Facet::StreamFactory<Hardware::Ucd9012::Config>;
