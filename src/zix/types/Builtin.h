#pragma once

#include <zix/core/Ptr.h>
#include <zix/core/String8.h>

#include <concepts>
#include <cstdint>
#include <type_traits>

namespace Zix {

class ZixType;

template <class T>
concept BuiltinValue =
    std::same_as<T, bool> || std::same_as<T, std::uint8_t> || std::same_as<T, std::uint16_t> ||
    std::same_as<T, std::uint32_t> || std::same_as<T, double> || std::same_as<T, String8>;

/// Their descriptors, bound to "bool", "U8", "U16", "U32", "double" and "Zix::String8".
template <BuiltinValue T>
struct Builtin {
  static ZixType* _fwkType();
};

/// The descriptor of any type that an attribute can have; for a `Ptr`, that of the entity. An
/// enumeration names its own with a function `fwkTypeOf` beside it.
template <class T>
ZixType* typeOf() {
  if constexpr (isPtr<T>) {
    return T::element_type::_fwkType();
  } else if constexpr (std::is_enum_v<T>) {
    return fwkTypeOf(T());
  } else if constexpr (BuiltinValue<T>) {
    return Builtin<T>::_fwkType();
  } else {
    return T::_fwkType();
  }
}

}  // namespace Zix
