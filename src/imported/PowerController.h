/*
 * Models a power controller as two separate entities: what it is told to do, and what it reports.
 * Getters read their field through `zixRead`, and mutators go through the shared assignment code
 * in the source file. Code that wants to follow changes derives from the matching `NotifieeConst`
 * and overrides its handlers. Attributes fixed at construction have neither mutator nor handler.
 */
#pragma once

// What all power controllers have, whatever their model.

#include <facets/model/Declare.h>
#include <imported/NamedEntities.h>

#include <cstdint>

namespace Hardware::PowerController {

class ControllerConfig : public Zix::Entity {
 public:
  FACET_ENTITY(ControllerConfig);

  // Not interchangeable with the enumeration of the same name in `ControllerStatus`: 2 is
  // `stateEnabled` here but `stateRunning` there.
  enum ControllerState : std::uint32_t { stateUnknown, stateDisabled, stateEnabled };
  /// Throws `Zix::RangeException` for a number that no enumerator has.
  static ControllerState ControllerStateInstance(unsigned number);
  static Zix::ZixType* _fwkType_ControllerState();
  // Being a friend, it is found through the enumeration's own class when called unqualified with a
  // `ControllerState`.
  friend Zix::ZixType* fwkTypeOf(ControllerState) { return _fwkType_ControllerState(); }

  /// Any of the three entities may be null.
  ControllerConfig(Zix::Name name, Zix::Name customerName, Zix::Ptr<QuilDesc> const& quilDesc,
                   Zix::Ptr<Gpio::PinConfig> const& resetGpioPinConfig,
                   Zix::Ptr<Gpio::PinStatus const> const& resetGpioPinStatus);

  Zix::Name customerName() const { return zixRead(customerName_); }
  Zix::Ptr<QuilDesc> quilDesc() const { return zixRead(quilDesc_); }
  Zix::Ptr<Gpio::PinConfig> resetGpioPinConfig() const { return zixRead(resetGpioPinConfig_); }
  Zix::Ptr<Gpio::PinStatus const> resetGpioPinStatus() const {
    return zixRead(resetGpioPinStatus_);
  }

  /// Default false.
  bool autoStartPowerProgram() const { return zixRead(autoStartPowerProgram_); }
  virtual void autoStartPowerProgramIs(bool autoStart);

  /// Default `stateUnknown`.
  ControllerState controllerState() const { return zixRead(controllerState_); }
  virtual void controllerStateIs(ControllerState state);

 protected:
  // Protected, so outside code can neither delete one directly nor keep one as a local variable.
  ~ControllerConfig() override;

 private:
  // This and the next three are const: other values require a new entity.
  Zix::Name const customerName_;
  Zix::Ptr<QuilDesc> const quilDesc_;
  Zix::Ptr<Gpio::PinConfig> const resetGpioPinConfig_;
  // Gives read-only access to the pin's status, unlike the pin's configuration above.
  Zix::Ptr<Gpio::PinStatus const> const resetGpioPinStatus_;
  bool autoStartPowerProgram_ = false;
  ControllerState controllerState_ = stateUnknown;
};

// Defined out here, where `ControllerConfig` is complete. The handlers do nothing by default, so a
// subclass overrides only those it needs. A new changing attribute needs a handler here as well.
class ControllerConfig::NotifieeConst : public Facet::Reactor<ControllerConfig> {
 public:
  virtual void onAutoStartPowerProgram() {}
  virtual void onControllerState() {}
};

class ControllerStatus : public Zix::Entity {
 public:
  FACET_ENTITY(ControllerStatus);

  // Numbers run from 0 to 3 without gaps; inserting an enumerator would renumber those after it.
  enum ControllerState : std::uint32_t { stateUnknown, stateStarting, stateRunning, stateFailed };
  /// Throws `Zix::RangeException` for a number that no enumerator has.
  static ControllerState ControllerStateInstance(unsigned number);
  static Zix::ZixType* _fwkType_ControllerState();
  friend Zix::ZixType* fwkTypeOf(ControllerState) { return _fwkType_ControllerState(); }

  explicit ControllerStatus(Zix::Name name);

  /// Default `stateUnknown`.
  ControllerState controllerState() const { return zixRead(controllerState_); }
  virtual void controllerStateIs(ControllerState state);

  /// Default empty.
  Zix::String8 controllerVersion() const { return zixRead(controllerVersion_); }
  virtual void controllerVersionIs(Zix::String8 version);

 protected:
  ~ControllerStatus() override;

 private:
  // Holds until the first `controllerStateIs`, as the constructor takes only a name.
  ControllerState controllerState_ = stateUnknown;
  Zix::String8 controllerVersion_;
};

class ControllerStatus::NotifieeConst : public Facet::Reactor<ControllerStatus> {
 public:
  virtual void onControllerState() {}
  virtual void onControllerVersion() {}
};

}  // namespace Hardware::PowerController
