#pragma once

#include <ucd9012/Ucd9012.h>

#include <variant>
#include <vector>

namespace Sim {

namespace Model = Hardware::Ucd9012;
using Zix::Ptr;
using Entities = std::vector<Ptr<Zix::Entity>>;

/// Any entity that can stand in a tree.
using Member =
    std::variant<Ptr<Model::Config>, Ptr<Model::ControllerConfig>, Ptr<Model::VoltageRailConfig>,
                 Ptr<Model::Ucd9012DiagModeConfig>, Ptr<Model::Ucd9012DiagConfig>,
                 Ptr<SmbusQuil::QuilDesc>, Ptr<I2cQuil::QuilDesc>, Ptr<Model::Status>,
                 Ptr<Model::ControllerStatus>, Ptr<Model::Ucd9012DiagStatus>>;

/// What a tree holds at one moment.
struct Census {
  /// `root` is a `Config` or a `Status`.
  explicit Census(Ptr<Zix::Entity> const& root);

  /// The root and all below it.
  std::vector<Member> members;
  /// What its references name, unless that is or was a child.
  Entities targets;
};

}  // namespace Sim
