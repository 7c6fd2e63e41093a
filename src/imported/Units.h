#pragma once

#include <facets/model/Declare.h>
#include <imported/Wrapper.h>

#include <compare>
#include <iosfwd>
#include <limits>

namespace Units {

/// What a quantity is until somebody sets it.
inline constexpr double unset = -std::numeric_limits<double>::infinity();

/// A double in the unit `Self`. It compares with its like and with plain numbers, as a double does,
/// but never with another unit. So it does not turn into a double by itself: `value()` gives that.
template <class Self>
class Quantity : public Imported::Wrapper<Self, double> {
 public:
  constexpr Quantity(double value = unset) noexcept : Imported::Wrapper<Self, double>(value) {}

  friend constexpr std::partial_ordering operator<=>(Self const& a, Self const& b) noexcept {
    return a.value() <=> b.value();
  }
};

class Volts : public Quantity<Volts> {
 public:
  using Quantity::Quantity;
  FACET_VALUE(Volts);
};

class Celsius : public Quantity<Celsius> {
 public:
  using Quantity::Quantity;
  FACET_VALUE(Celsius);
};

// Each writes the bare number.
std::ostream& operator<<(std::ostream& stream, Volts const& volts);
std::ostream& operator<<(std::ostream& stream, Celsius const& degrees);
Zix::Ptr<Zix::NboAttrLog::Out> const& operator<<(Zix::Ptr<Zix::NboAttrLog::Out> const& out,
                                                 Volts const& volts);
Zix::Ptr<Zix::NboAttrLog::Out> const& operator<<(Zix::Ptr<Zix::NboAttrLog::Out> const& out,
                                                 Celsius const& degrees);

}  // namespace Units
