#include <imported/Units.h>
#include <support/Records.h>
#include <ucd9012/model/ControllerStatus.h>
#include <zix/attrlog/Out.h>

#include <gtest/gtest.h>

#include <cmath>
#include <concepts>
#include <iomanip>
#include <limits>
#include <sstream>

namespace {

using Units::Celsius;
using Units::Volts;

/// Whether an `A` and a `B` can meet: one is made from the other, or an operator takes both.
template <class A, class B>
concept Mix =
    std::convertible_to<A, B> || std::constructible_from<B, A> || requires(A a, B b) { a == b; } ||
    requires(A a, B b) { a < b; } || requires(A a, B b) { a <=> b; } ||
    requires(A a, B b) { a + b; } || requires(A a, B b) { a - b; } ||
    requires(A a, B b) { (a * b); } || requires(A a, B b) { a / b; };
static_assert(Mix<Volts, double> && Mix<double, Celsius> && Mix<Volts, Volts>);
static_assert(!Mix<Volts, Celsius> && !Mix<Celsius, Volts>);

TEST(Units, AreUsedWhereverADoubleIs) {
  auto const status = Zix::make<Hardware::Ucd9012::ControllerStatus>("a");
  status->temperatureIs(41.5);
  double const t = status->temperature();
  EXPECT_EQ(t, 41.5);
  EXPECT_EQ(status->temperature() + 1.0, 42.5);

  std::ostringstream text;
  text << status->temperature() - 0.5 << ' ' << Volts(1.5) * 2 << ' ' << std::sqrt(Volts(4));
  EXPECT_EQ(text.str(), "41 3 2");
}

TEST(Units, CompareAndOrderAsDoublesDo) {
  EXPECT_TRUE(Celsius(80.5) > 80.0 && 80 < Celsius(80.5) && Celsius(80) <= Celsius(80));
  EXPECT_TRUE(Volts() < -1e300) << "unset is below every reading";

  Volts const notANumber = std::numeric_limits<double>::quiet_NaN();
  EXPECT_FALSE(notANumber < 1.0 || notANumber >= 1.0 || notANumber == notANumber);
}

TEST(Units, AreWrittenAsTheirNumber) {
  std::ostringstream text;
  text << Celsius() << ' ' << std::fixed << std::setprecision(2) << Volts(3.3);
  EXPECT_EQ(text.str(), "-inf 3.30");

  auto const out = Zix::make<Zix::NboAttrLog::Out>();
  out->nextHeaderIs({});
  out << Zix::NboAttrLog::openToken << Volts(1);
  Units::operator<<(out, Celsius(-2)) << Zix::NboAttrLog::closeToken;
  EXPECT_EQ(Support::decode(out->pending()).at(0).payload,
            Support::u64(0x3ff0000000000000) + Support::u64(0xc000000000000000));
}

}  // namespace
