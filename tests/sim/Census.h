#pragma once

#include <ucd9012/Ucd9012.h>

#include <algorithm>
#include <variant>
#include <vector>

namespace Sim {

namespace Model = Hardware::Ucd9012;
using Zix::Ptr;
using Entities = std::vector<Ptr<Zix::Entity>>;

inline bool contains(Entities const& entities, Ptr<Zix::Entity> const& entity) {
  return std::ranges::find(entities, entity) != entities.end();
}

/// Any entity that can stand in a tree.
using Member =
    std::variant<Ptr<Model::Config>, Ptr<Model::ControllerConfig>, Ptr<Model::VoltageRailConfig>,
                 Ptr<Model::Ucd9012DiagModeConfig>, Ptr<Model::Ucd9012DiagConfig>,
                 Ptr<SmbusQuil::QuilDesc>, Ptr<I2cQuil::QuilDesc>, Ptr<Model::Status>,
                 Ptr<Model::ControllerStatus>, Ptr<Model::Ucd9012DiagStatus>>;

/// The member as an entity of any type.
inline Ptr<Zix::Entity> entityOf(Member const& member) {
  return std::visit([](auto const& each) { return Ptr<Zix::Entity>(each); }, member);
}

/// What a tree holds at one moment.
struct Census {
  /// `root` is a `Config`, a `Status` or a controller. A descriptor that stands alone counts as an
  /// argument, and of any other entity nothing is counted.
  explicit Census(Ptr<Zix::Entity> const& root);

  /// The root and all below it.
  std::vector<Member> members;
  /// What its references name, unless that is or was a child.
  Entities targets;
  /// What its members were built on, and what that was built on.
  Entities arguments;
};

}  // namespace Sim
