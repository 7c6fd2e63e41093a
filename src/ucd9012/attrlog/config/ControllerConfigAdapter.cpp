/*
 * Explicitly instantiates the stream factories for the general ControllerConfig and for its
 * UCD9012, UCD9032 and PSoC kinds.
 */
#include <facets/attrlog/StreamFactory.h>
#include <ucd9012/attrlog/config/ControllerConfigAdapter.h>

template struct Facet::StreamFactory<Hardware::Ucd9012::ControllerConfig>;
template struct Facet::StreamFactory<Hardware::Ucd9012::Ucd9012ControllerConfig>;
template struct Facet::StreamFactory<Hardware::Ucd9012::Ucd9032ControllerConfig>;
template struct Facet::StreamFactory<Hardware::Ucd9012::PsocControllerConfig>;
