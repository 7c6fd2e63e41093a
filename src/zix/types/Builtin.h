#pragma once

#include <zix/core/String8.h>

namespace Zix {

class ZixType;

/// The descriptors of `bool`, `double`, `String8` and the unsigned numbers of 8, 16 and 32 bits,
/// bound to "bool", "double", "Zix::String8", "U8", "U16" and "U32".
template <class T>
struct Builtin {
  static ZixType* _fwkType();
};

/// The descriptor of a builtin type, or of a class that has one.
template <class T>
ZixType* typeOf() {
  if constexpr (requires { T::_fwkType(); }) {
    return T::_fwkType();
  } else {
    return Builtin<T>::_fwkType();
  }
}

}  // namespace Zix
