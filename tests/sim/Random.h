#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>

namespace Sim {

/// Gives the same numbers on every platform, which the standard distributions do not. For the same
/// reason, never draw twice among the arguments of one call: their order is the compiler's choice.
class Random {
 public:
  explicit Random(std::uint64_t seed) noexcept : state_(seed) {}

  /// SplitMix64
  std::uint32_t next() noexcept {
    std::uint64_t z = state_ += 0x9e3779b97f4a7c15;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9;
    z = (z ^ (z >> 27)) * 0x94d049bb133111eb;
    return static_cast<std::uint32_t>((z ^ (z >> 31)) >> 32);
  }

  unsigned below(std::size_t bound) noexcept { return static_cast<unsigned>(next() % bound); }
  bool oneIn(unsigned cases) noexcept { return below(cases) == 0; }

  template <class T>
  T among(std::initializer_list<T> choices) {
    return std::data(choices)[below(choices.size())];
  }
  auto& among(auto& choices) { return choices[below(std::size(choices))]; }

 private:
  std::uint64_t state_;
};

}  // namespace Sim
