#pragma once

#include <ucd9012/Ucd9012.h>

#include <string>

namespace Support {

/// All that a tree holds, a line per attribute, read through the plain accessors. Equal trees give
/// equal texts. An entity that is only named, by an argument or a reference, is given by its type,
/// its name, and whether it stands in this same tree.
std::string describe(Hardware::Ucd9012::Config const& config);
std::string describe(Hardware::Ucd9012::Status const& status);

/// Both trees, with a member in every collection and no attribute left at its default.
struct SampleTrees {
  SampleTrees();

  /// Offers the trees, and the targets of their references.
  void offerOn(Zix::NboAttrLog::Endpoint& endpoint, Zix::NboAttrLog::Access access) const;

  Zix::Ptr<Fru::Gpo> gpo = Zix::make<Fru::Gpo>("wp");
  Zix::Ptr<EntityMib::Sensor> sensor = Zix::make<EntityMib::Sensor>("vout");
  /// Named "config" and "status". Each has the controllers "ucd9012", "ucd9032" and "psoc"; the
  /// first is the one that is filled in.
  Zix::Ptr<Hardware::Ucd9012::Config> config = Hardware::Ucd9012::configFactory("config");
  Zix::Ptr<Hardware::Ucd9012::Status> status = Hardware::Ucd9012::statusFactory("status");
};

}  // namespace Support
