#pragma once

#include <facets/model/Declare.h>

#include <concepts>
#include <iosfwd>
#include <limits>

namespace Units {

/// What a quantity is until somebody sets it.
inline constexpr double unset = -std::numeric_limits<double>::infinity();

/// Two units that are not the same.
template <class A, class B>
concept Unlike = !std::same_as<A, B>;

/// A double in the unit `Self`, `unset` by default. It is made from a double and turns into one by
/// itself, so it is used wherever a double is: it computes, compares, orders and prints as one.
///
/// Volts and degrees are still not mixed: an operator that takes a quantity of each unit does not
/// compile, nor does making one unit from the other. Mix their `value()`s where that is meant. A
/// function that takes doubles takes either, as it takes any double. Only `c ? volts : 0.0` needs
/// help, `Volts(0.0)`, as each side could turn into the other.
template <class Self>
class Quantity {
 public:
  constexpr Quantity(double value = unset) noexcept : value_(value) {}
  template <Unlike<Self> Other>
  Quantity(Quantity<Other> const&) = delete;

  constexpr double value() const noexcept { return value_; }
  constexpr operator double() const noexcept { return value_; }

 protected:
  double value_;
};

// Each of these is a better match for two unlike quantities than the arithmetic of doubles, and so
// refuses them; a rewritten `<=>` or `==` refuses `<`, `!=` and the rest.
template <class A, Unlike<A> B>
void operator==(Quantity<A> const&, Quantity<B> const&) = delete;
template <class A, Unlike<A> B>
void operator<=>(Quantity<A> const&, Quantity<B> const&) = delete;
template <class A, Unlike<A> B>
void operator+(Quantity<A> const&, Quantity<B> const&) = delete;
template <class A, Unlike<A> B>
void operator-(Quantity<A> const&, Quantity<B> const&) = delete;
template <class A, Unlike<A> B>
void operator*(Quantity<A> const&, Quantity<B> const&) = delete;
template <class A, Unlike<A> B>
void operator/(Quantity<A> const&, Quantity<B> const&) = delete;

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
