#pragma once

// The three kinds of controller status. They add no attribute, and their reactors have the
// handlers of `ControllerStatus`.

#include <ucd9012/model/ControllerStatus.h>
#include <zix/core/HashMap.h>

namespace Hardware::Ucd9012 {

class Ucd9012ControllerStatus : public ControllerStatus, public Zix::HashLink {
 public:
  FACET_ENTITY(Ucd9012ControllerStatus);
  using ControllerStatus::ControllerStatus;

 protected:
  ~Ucd9012ControllerStatus() override = default;
};

class Ucd9012ControllerStatus::NotifieeConst : public ControllerStatus::NotifieeConst {};

class Ucd9032ControllerStatus : public ControllerStatus, public Zix::HashLink {
 public:
  FACET_ENTITY(Ucd9032ControllerStatus);
  using ControllerStatus::ControllerStatus;

 protected:
  ~Ucd9032ControllerStatus() override = default;
};

class Ucd9032ControllerStatus::NotifieeConst : public ControllerStatus::NotifieeConst {};

class PsocControllerStatus : public ControllerStatus, public Zix::HashLink {
 public:
  FACET_ENTITY(PsocControllerStatus);
  using ControllerStatus::ControllerStatus;

 protected:
  ~PsocControllerStatus() override = default;
};

class PsocControllerStatus::NotifieeConst : public ControllerStatus::NotifieeConst {};

}  // namespace Hardware::Ucd9012
