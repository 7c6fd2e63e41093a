#pragma once

#include <facets/model/Declare.h>
#include <ucd9012/model/Enumerations.h>
#include <zix/core/RbTreeMap.h>

namespace Hardware::Ucd9012 {

/// One diagnostic command for a controller.
///
/// Ucd9012.h says what each sort of operation does.
class Ucd9012DiagConfig : public Zix::Entity {
 public:
  FACET_ENTITY(Ucd9012DiagConfig);

  explicit Ucd9012DiagConfig(Zix::Name name);

  /// What to do. Default `commandNoop`.
  Ucd9012DiagCommand command() const { return zixRead(command_); }
  void commandIs(Ucd9012DiagCommand command);

  /// The command's numbered parameters. An absent one reads as the empty text.
  using ZixParameter = Zix::RbTreeEntry<unsigned, Zix::String8>;
  using ParameterMap = Zix::RbTreeMap<ZixParameter, unsigned, Zix::String8>;
  ParameterMap const& parameterMap() const { return zixRead(parameter_); }
  Zix::String8 parameter(unsigned key) const { return parameterMap()[key]; }
  Zix::String8 parameterDel(unsigned key);
  Zix::String8 parameterDel(ParameterMap::Iterator& at);
  void parameterNotify(unsigned key);
  void parameterIs(unsigned key, Zix::String8 text);
  Zix::Ptr<ZixParameter> newParameter(unsigned key, Zix::String8 text);
  void parameterDelAll();

  /// Tells one request from the next. Default 0.
  unsigned epoch() const { return zixRead(epoch_); }
  void epochIs(unsigned epoch);

 protected:
  ~Ucd9012DiagConfig() override;

 private:
  Ucd9012DiagCommand command_ = commandNoop;
  ParameterMap parameter_;
  unsigned epoch_ = 0;
};

class Ucd9012DiagConfig::NotifieeConst : public Facet::Reactor<Ucd9012DiagConfig> {
 public:
  virtual void onCommand() {}

  virtual void onParameter(unsigned /*key*/) {}
  virtual void onParameterzixImmediate() {}
  virtual void onParameter() {}

  virtual void onEpoch() {}
};

}  // namespace Hardware::Ucd9012
