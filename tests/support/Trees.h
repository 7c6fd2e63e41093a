#pragma once

#include <ucd9012/Ucd9012.h>

#include <string>

namespace Support {

/// All that a tree holds, a line per attribute, read through the plain accessors. Equal trees give
/// equal texts. An entity that is only named, by an argument or a reference, is given by its type,
/// its name, and whether it stands in this same tree.
std::string describe(Hardware::Ucd9012::Config const& config);
std::string describe(Hardware::Ucd9012::Status const& status);

/// Trees named "config" and "status", with a member in every collection and no attribute left at
/// its default. Each has the controllers "ucd9012", "ucd9032" and "psoc"; the first is the one that
/// is filled in.
Zix::Ptr<Hardware::Ucd9012::Config> sampleConfig(Zix::Ptr<Fru::Gpo> const& gpo,
                                                 Zix::Ptr<EntityMib::Sensor> const& sensor);
Zix::Ptr<Hardware::Ucd9012::Status> sampleStatus();

struct SampleTrees {
  /// Offers the trees, and the targets of their references.
  void offerOn(Zix::NboAttrLog::Endpoint& endpoint, Zix::NboAttrLog::Access access) const;

  Zix::Ptr<Fru::Gpo> gpo = Zix::make<Fru::Gpo>("wp");
  Zix::Ptr<EntityMib::Sensor> sensor = Zix::make<EntityMib::Sensor>("vout");
  Zix::Ptr<Hardware::Ucd9012::Config> config = sampleConfig(gpo, sensor);
  Zix::Ptr<Hardware::Ucd9012::Status> status = sampleStatus();
};

}  // namespace Support
