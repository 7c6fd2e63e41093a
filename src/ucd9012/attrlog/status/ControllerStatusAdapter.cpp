/*
 * Explicitly instantiates the stream factories for the general ControllerStatus and for its
 * UCD9012, UCD9032 and PSoC kinds.
 */
#include <facets/attrlog/StreamFactory.h>
#include <ucd9012/attrlog/status/ControllerStatusAdapter.h>

template struct Facet::StreamFactory<Hardware::Ucd9012::ControllerStatus>;
template struct Facet::StreamFactory<Hardware::Ucd9012::Ucd9012ControllerStatus>;
template struct Facet::StreamFactory<Hardware::Ucd9012::Ucd9032ControllerStatus>;
template struct Facet::StreamFactory<Hardware::Ucd9012::PsocControllerStatus>;
