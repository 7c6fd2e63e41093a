/*
 * Implements construction, teardown and change for the two controller entities. Each mutator
 * passes its row and the new value to `Facet::assign`, so the handling of a change is shared and
 * not repeated here.
 */
#include <facets/model/Mutators.h>
#include <imported/PowerController.h>
#include <imported/Schema.h>

#include <utility>

namespace Hardware::PowerController {

// Stores null pointers as they come. The two attributes that can change keep the defaults from the
// header.
ControllerConfig::ControllerConfig(Zix::Name name, Zix::Name customerName,
                                   Zix::Ptr<QuilDesc> const& quilDesc,
                                   Zix::Ptr<Gpio::PinConfig> const& resetGpioPinConfig,
                                   Zix::Ptr<Gpio::PinStatus const> const& resetGpioPinStatus)
    : Entity(std::move(name)),
      customerName_(std::move(customerName)),
      quilDesc_(quilDesc),
      resetGpioPinConfig_(resetGpioPinConfig),
      resetGpioPinStatus_(resetGpioPinStatus) {}

// Called in the body, while the fields still exist; they are destroyed after it.
ControllerConfig::~ControllerConfig() { Facet::tearDown(*this); }

// Accepts 0 to 2 here. The number 3 throws, though it is `stateFailed` for `ControllerStatus`.
ControllerConfig::ControllerState ControllerConfig::ControllerStateInstance(unsigned number) {
  return Facet::enumOfNumber<ControllerState>(number);
}

void ControllerConfig::autoStartPowerProgramIs(bool autoStart) {
  Facet::assign<Attr::AutoStartPowerProgram>(*this, autoStart);
}
void ControllerConfig::controllerStateIs(ControllerState state) {
  Facet::assign<Attr::ControllerState>(*this, state);
}

ControllerStatus::ControllerStatus(Zix::Name name) : Entity(std::move(name)) {}

ControllerStatus::~ControllerStatus() { Facet::tearDown(*this); }

ControllerStatus::ControllerState ControllerStatus::ControllerStateInstance(unsigned number) {
  return Facet::enumOfNumber<ControllerState>(number);
}

void ControllerStatus::controllerStateIs(ControllerState state) {
  Facet::assign<Attr::ControllerState>(*this, state);
}
// Takes the string by value so that it can be moved on.
void ControllerStatus::controllerVersionIs(Zix::String8 version) {
  Facet::assign<Attr::ControllerVersion>(*this, std::move(version));
}

}  // namespace Hardware::PowerController
