// What Ucd9012.h alone promises: a generic interface over every sort of attribute value, and back.

#include <ucd9012/Ucd9012.h>

#include <cstdint>

namespace {

template <class... Ts>
bool comeBack(Ts const&... value) {
  // Each value is wrapped and then read back as its own deduced type. The fold stops at the first
  // value that differs, and would be true for an empty list.
  return ((Zix::genericValue(value)->template as<Ts>() == value) && ...);
}

}  // namespace

int main() {
  using namespace Hardware;
  using namespace Hardware::Ucd9012;
  // The groups run from plain values through enumerators and structured values to pointers, one of
  // them to a const entity. They are joined by `&&`, so one failure makes the exit code 1.
  bool const allDo =
      comeBack(true, std::uint8_t{1}, std::uint16_t{2}, 3U, Zix::Name("a"), Zix::String8("b")) &&
      comeBack(diagMode, gpio, powerLoss, commandNominal, failure, eepromReloadCauseOther) &&
      comeBack(addrSizeOneByte, delayLong, timeoutShort, ControllerConfig::stateEnabled,
               ControllerStatus::stateFailed) &&
      comeBack(UcdCause(), PsocCause(), PageFaultCause(), ExternalVoltageRail(1, 2)) &&
      comeBack(Units::Volts(3.3), Units::Celsius(40), PelixAccelId(1), PelixAgentId(2), SmbusId(3),
               SmbusDeviceId(4)) &&
      comeBack(Zix::make<Fru::Gpo>("wp"), Zix::make<Gpio::PinStatus const>("pin"));
  return allDo ? 0 : 1;
}
