#pragma once

#include <facets/model/Declare.h>
#include <ucd9012/model/Enumerations.h>
#include <zix/core/HashMap.h>

namespace Hardware::Ucd9012 {

/// The outcome of a diagnostic command.
///
/// Ucd9012.h says what each sort of operation does.
class Ucd9012DiagStatus : public Zix::Entity, public Zix::HashLink {
 public:
  FACET_ENTITY(Ucd9012DiagStatus);

  explicit Ucd9012DiagStatus(Zix::Name name);

  /// How the command went. Default `success`.
  Ucd9012DiagResult result() const { return zixRead(result_); }
  void resultIs(Ucd9012DiagResult result);

  /// What the command returned. Default empty.
  Zix::String8 data() const { return zixRead(data_); }
  void dataIs(Zix::String8 data);

  /// The epoch of the request that this answers. Default 0.
  unsigned epoch() const { return zixRead(epoch_); }
  void epochIs(unsigned epoch);

 protected:
  ~Ucd9012DiagStatus() override;

 private:
  Ucd9012DiagResult result_ = success;
  Zix::String8 data_;
  unsigned epoch_ = 0;
};

class Ucd9012DiagStatus::NotifieeConst : public Facet::Reactor<Ucd9012DiagStatus> {
 public:
  virtual void onResult() {}
  virtual void onData() {}
  virtual void onEpoch() {}
};

}  // namespace Hardware::Ucd9012
