/*
 * Holds each enumeration of the model to its numbers and names, in both directions. One template
 * walks the enumerators in order and takes each through number, name, stream and Strep forms and
 * back, then tries what lies just outside the range. A macro feeds it the same list twice, as
 * values and as text, so the two cannot drift apart.
 */
#include <ucd9012/model/Enumerations.h>
#include <zix/core/Strep.h>

#include <gmock/gmock.h>

#include <initializer_list>
#include <sstream>
#include <string>

namespace {

using namespace Hardware::Ucd9012;
using testing::StrEq;
using testing::ThrowsMessage;

/// `values` and the words of `names` are in the order of their numbers.
template <class E>
void checkEnumeration(std::string const& type, E (*ofNumber)(unsigned), E (*ofName)(Zix::String8),
                      std::initializer_list<E> values, std::string const& names) {
  std::istringstream words(names);
  unsigned number = 0;
  for (E const value : values) {
    std::string name;
    // The text comes from a macro argument list, which leaves a blank after each comma. It is
    // skipped so that the name is the bare identifier.
    words >> std::ws;
    std::getline(words, name, ',');
    SCOPED_TRACE(name);
    EXPECT_EQ(ofNumber(number++), value);
    EXPECT_EQ(ofName(name), value);
    EXPECT_EQ(stringValue(value), name);
    EXPECT_EQ((std::ostringstream() << value).str(), name);
    EXPECT_EQ(valueToStrep(value), "'" + name + "'");
    EXPECT_EQ(Zix::strepToValue<E>(valueToStrep(value)), value);
    EXPECT_EQ(Zix::strepToValue<E>(name), value);
  }

  // `number` is now one past the last enumerator, 2 for `OperationalMode`, so an enumerator
  // missing at the end of the list is noticed here.
  auto const isRefused = ThrowsMessage<Zix::RangeException>(StrEq(type));
  EXPECT_THAT([&] { ofNumber(number); }, isRefused);
  EXPECT_THAT([&] { ofName(""); }, isRefused);
  EXPECT_EQ(stringValue(E{number}), type + "(" + std::to_string(number) + ")");
  // The two texts differ for large numbers: `stringValue` prints the number unsigned, the Strep
  // form as signed, so 0xffffffff becomes -1.
  EXPECT_EQ(valueToStrep(E{0xffffffff}), "'" + type + "(-1)'");
}

// The enumerators must be given in numeric order from 0 without gaps, because the check counts
// along with them.
#define CHECK_ENUMERATION(E, ...) \
  checkEnumeration<E>(#E, E##Instance, E##Instance, {__VA_ARGS__}, #__VA_ARGS__)

TEST(ModelEnumerations, EachEnumeratorHasItsNumberAndItsIdentifierAsName) {
  CHECK_ENUMERATION(ReloadCauses, rc_unknown, none, powerLoss, watchdog, reboot, remoteReboot,
                    overTemp, vekSeuError, dpmSeuError, cpldSeuError, upperDpmSeuError,
                    upperVekSeuError, internalRail, plxError, fansMissing, lower, upper, cpu,
                    lowerVekSeuError, systemPowerLoss, systemOverTemp, systemWatchdog);
  CHECK_ENUMERATION(OperationalMode, modeNormal, diagMode);
  CHECK_ENUMERATION(Ucd9012DiagCommand, commandNoop, commandMarginLow, commandMarginHigh,
                    commandNominal, commandReadTemperature, commandReadVoltage);
  CHECK_ENUMERATION(Ucd9012DiagResult, success, failure);
  CHECK_ENUMERATION(CauseType, other, gpio, mon);
  CHECK_ENUMERATION(KernelPanicEepromStatus, eepromReloadCauseUnknown, eepromReloadCauseKernelPanic,
                    eepromReloadCauseOther);
}

TEST(ModelEnumerations, ANameMustMatchExactly) {
  using namespace std::string_literals;
  // The `s` suffix keeps the NUL in "diagMode\0". As a C string it would end before it and match.
  for (auto const& name :
       {"DiagMode"s, " diagMode"s, "'diagMode'"s, "diag"s, "diagMode\0"s, "1"s}) {
    EXPECT_THROW(OperationalModeInstance(name), Zix::RangeException) << name;
  }
}

}  // namespace
