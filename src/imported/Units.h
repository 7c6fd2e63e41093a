#pragma once

#include <facets/model/Declare.h>
#include <imported/Wrapper.h>

#include <limits>

namespace Units {

/// What a quantity is until somebody sets it.
inline constexpr double unset = -std::numeric_limits<double>::infinity();

class Volts : public Imported::Wrapper<Volts, double> {
 public:
  constexpr Volts(double value = unset) noexcept : Wrapper(value) {}
  FACET_VALUE(Volts);
};

class Celsius : public Imported::Wrapper<Celsius, double> {
 public:
  constexpr Celsius(double value = unset) noexcept : Wrapper(value) {}
  FACET_VALUE(Celsius);
};

}  // namespace Units
