#pragma once

#include <concepts>
#include <cstddef>
#include <type_traits>

namespace Facet {

/// A list of types. The visitors are lambdas of the form `[&]<class T>() { ... }`.
template <class... Ts>
struct List {
  static constexpr std::size_t size = sizeof...(Ts);

  template <template <class...> class Template>
  using Into = Template<Ts...>;

  static constexpr void forEach([[maybe_unused]] auto visit) {
    (visit.template operator()<Ts>(), ...);
  }

  /// Stops at the first type for which `visit` returns true.
  static constexpr bool any([[maybe_unused]] auto visit) {
    return (visit.template operator()<Ts>() || ...);
  }

  template <class T>
  static constexpr std::size_t indexOf() {
    std::size_t index = 0;
    any([&]<class Each>() { return std::same_as<Each, T> || (++index, false); });
    return index;
  }

  template <class T>
  static constexpr bool contains = (std::same_as<T, Ts> || ...);
};

template <class... As, class... Bs>
List<As..., Bs...> operator+(List<As...>, List<Bs...>);

/// The members of `L` whose `kind` passes `test`.
template <class L, auto test>
struct FilterOf;
template <class... Ts, auto test>
struct FilterOf<List<Ts...>, test> {
  using Type = decltype((List<>() + ... + std::conditional_t<test(Ts::kind), List<Ts>, List<>>()));
};
template <class L, auto test>
using Filter = typename FilterOf<L, test>::Type;

/// Lets a macro write ", T" for each type.
template <class Ignored, class... Ts>
using ListAfter = List<Ts...>;

}  // namespace Facet
