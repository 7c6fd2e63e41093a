/*
 * Explicitly instantiates the stream factory for Status, the status root.
 */
#include <facets/attrlog/StreamFactory.h>
#include <ucd9012/attrlog/status/StatusAdapter.h>

template struct Facet::StreamFactory<Hardware::Ucd9012::Status>;
