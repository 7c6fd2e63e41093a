#pragma once

// Each enumeration is numbered from 0, which is its default. Any 32-bit number is a defined value,
// but only the enumerators have names. Each has the same functions:
//
//   XInstance        The enumerator of that number or exact name. Anything else throws
//                    `Zix::RangeException` with the enumeration's name as its text.
//   stringValue      The name: diagMode. For another number: OperationalMode(7).
//   valueToStrep     The same between single quotes. This is the text form.
//   operator<<       Writes `stringValue`.
//   sequenceToValue  Reads one name, quoted or bare. The pointer only chooses the overload.

#include <facets/model/Declare.h>
#include <zix/core/String8.h>

#include <cstdint>
#include <iosfwd>

#define UCD9012_ENUMERATION_FUNCTIONS(E)                                                           \
  E E##Instance(unsigned number);                                                                  \
  E E##Instance(Zix::String8 name);                                                                \
  Zix::String8 stringValue(E value);                                                               \
  Zix::String8 valueToStrep(E const& value);                                                       \
  std::ostream& operator<<(std::ostream& stream, E const& value);                                  \
  E sequenceToValue(Zix::String8::IteratorConst& position, Zix::String8::IteratorConst const& end, \
                    E* overload);                                                                  \
  Zix::ZixType* _fwkType_##E();                                                                    \
  inline Zix::ZixType* fwkTypeOf(E) { return _fwkType_##E(); }                                     \
  using E##__Type = Facet::EnumType<E>;                                                            \
  using E##_GenericIf_ = Facet::EnumIf<E>

namespace Hardware::Ucd9012 {

/// Why the device last reloaded.
enum ReloadCauses : std::uint32_t {
  rc_unknown,
  none,
  powerLoss,
  watchdog,
  reboot,
  remoteReboot,
  overTemp,
  vekSeuError,
  dpmSeuError,
  cpldSeuError,
  upperDpmSeuError,
  upperVekSeuError,
  internalRail,
  plxError,
  fansMissing,
  lower,
  upper,
  cpu,
  lowerVekSeuError,
  systemPowerLoss,
  systemOverTemp,
  systemWatchdog,
};
UCD9012_ENUMERATION_FUNCTIONS(ReloadCauses);

enum OperationalMode : std::uint32_t { modeNormal, diagMode };
UCD9012_ENUMERATION_FUNCTIONS(OperationalMode);

enum Ucd9012DiagCommand : std::uint32_t {
  commandNoop,
  commandMarginLow,
  commandMarginHigh,
  commandNominal,
  commandReadTemperature,
  commandReadVoltage,
};
UCD9012_ENUMERATION_FUNCTIONS(Ucd9012DiagCommand);

enum Ucd9012DiagResult : std::uint32_t { success, failure };
UCD9012_ENUMERATION_FUNCTIONS(Ucd9012DiagResult);

/// The sort of input on which a UCD controller sees a reload cause.
enum CauseType : std::uint32_t { other, gpio, mon };
UCD9012_ENUMERATION_FUNCTIONS(CauseType);

/// What the kernel-panic EEPROM says about the last reload.
enum KernelPanicEepromStatus : std::uint32_t {
  eepromReloadCauseUnknown,
  eepromReloadCauseKernelPanic,
  eepromReloadCauseOther,
};
UCD9012_ENUMERATION_FUNCTIONS(KernelPanicEepromStatus);

}  // namespace Hardware::Ucd9012

#undef UCD9012_ENUMERATION_FUNCTIONS
