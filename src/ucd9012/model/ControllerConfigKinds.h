/*
 * Gives each kind of controller a distinct type over one shared implementation, so code can tell
 * the kinds apart by type alone. Each class inherits the five-argument constructors and adds a
 * `Zix::HashLink` base.
 */
#pragma once

// The three kinds of controller configuration. They add no attribute, and their reactors have the
// handlers of `ControllerConfig`.

#include <ucd9012/model/ControllerConfig.h>
#include <zix/core/HashMap.h>

namespace Hardware::Ucd9012 {

// `HashLink` is a second base, so a pointer to it may differ in address from the
// `ControllerConfig` pointer; convert with a proper cast.
class Ucd9012ControllerConfig : public ControllerConfig, public Zix::HashLink {
 public:
  FACET_ENTITY(Ucd9012ControllerConfig);
  using ControllerConfig::ControllerConfig;

 protected:
  ~Ucd9012ControllerConfig() override = default;
};

// Derives from the common reactor, so a handler overridden here has the same signature for all
// kinds.
class Ucd9012ControllerConfig::NotifieeConst : public ControllerConfig::NotifieeConst {};

class Ucd9032ControllerConfig : public ControllerConfig, public Zix::HashLink {
 public:
  FACET_ENTITY(Ucd9032ControllerConfig);
  using ControllerConfig::ControllerConfig;

 protected:
  ~Ucd9032ControllerConfig() override = default;
};

class Ucd9032ControllerConfig::NotifieeConst : public ControllerConfig::NotifieeConst {};

class PsocControllerConfig : public ControllerConfig, public Zix::HashLink {
 public:
  FACET_ENTITY(PsocControllerConfig);
  using ControllerConfig::ControllerConfig;

 protected:
  ~PsocControllerConfig() override = default;
};

class PsocControllerConfig::NotifieeConst : public ControllerConfig::NotifieeConst {};

}  // namespace Hardware::Ucd9012
