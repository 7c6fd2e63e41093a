#pragma once

#include <facets/model/Schema.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

namespace Facet {

inline constexpr std::size_t manifestAlignment = 32;

/// Lays out the full names of `Types`, last first, each with a NUL. One that fills the alignment or
/// more starts on it. Returns the size; `bytes` may be null.
template <class Types>
constexpr std::size_t layOutManifest(char* bytes) {
  std::array<std::string_view, Types::size> names;
  auto slot = names.rbegin();
  Types::forEach([&]<class T>() { *slot++ = fullNameOf<T>; });

  std::size_t size = 0;
  for (std::string_view const name : names) {
    if (name.size() + 1 >= manifestAlignment) size += -size % manifestAlignment;
    if (bytes) std::ranges::copy(name, bytes + size);
    size += name.size() + 1;
  }
  return size;
}

/// The contents of the section `.zix.type`, which tells tools what a library file defines.
template <class Types>
constexpr auto manifest() {
  std::array<char, layOutManifest<Types>(nullptr)> bytes{};
  layOutManifest<Types>(bytes.data());
  return bytes;
}

}  // namespace Facet
