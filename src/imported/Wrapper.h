#pragma once

namespace Imported {

/// The base of `Self`, a value type that gives a number a meaning.
template <class Self, class Number>
class Wrapper {
 public:
  constexpr Wrapper(Number value = {}) noexcept : value_(value) {}

  constexpr Number value() const noexcept { return value_; }

  friend constexpr bool operator==(Self const& a, Self const& b) noexcept {
    return a.value() == b.value();
  }

 protected:
  Number value_;
};

}  // namespace Imported
