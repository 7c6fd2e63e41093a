#pragma once

#include <facets/model/Declare.h>
#include <ucd9012/model/Enumerations.h>
#include <ucd9012/model/Ucd9012DiagConfig.h>
#include <zix/core/HashMap.h>

namespace Hardware::Ucd9012 {

/// A named diagnostic mode of a controller.
///
/// Ucd9012.h says what each sort of operation does.
class Ucd9012DiagModeConfig : public Zix::Entity, public Zix::HashLink {
 public:
  FACET_ENTITY(Ucd9012DiagModeConfig);

  explicit Ucd9012DiagModeConfig(Zix::Name name);

  /// How the controller is to run in this mode. Default `modeNormal`.
  OperationalMode operationalMode() const { return zixRead(operationalMode_); }
  void operationalModeIs(OperationalMode mode);

  /// The mode's command, or null.
  Zix::Ptr<Ucd9012DiagConfig> diagCommandConfig() const { return zixRead(diagCommandConfig_); }
  Zix::Ptr<Ucd9012DiagConfig> diagCommandConfigDel();
  Zix::Ptr<Ucd9012DiagConfig> diagCommandConfigIs(Zix::Name name);
  Zix::Ptr<Ucd9012DiagConfig> newDiagCommandConfig(Zix::Name name);

 protected:
  ~Ucd9012DiagModeConfig() override;

 private:
  OperationalMode operationalMode_ = modeNormal;
  Zix::Ptr<Ucd9012DiagConfig> diagCommandConfig_;
};

class Ucd9012DiagModeConfig::NotifieeConst : public Facet::Reactor<Ucd9012DiagModeConfig> {
 public:
  virtual void onOperationalMode() {}
  virtual void onDiagCommandConfig() {}
};

}  // namespace Hardware::Ucd9012
