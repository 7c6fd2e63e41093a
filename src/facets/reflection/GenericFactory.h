#pragma once

// The reflection operations of a descriptor. A library instantiates them once for each of its
// types, and with them the generic interfaces.

#include <facets/reflection/EntityIf.h>
#include <facets/reflection/ValueIf.h>
#include <facets/registration/Factories.h>
#include <zix/types/EntityPath.h>

namespace Facet {

template <class T>
Generic GenericFactory<T>::over(void const* object, bool isConst) {
  if constexpr (EntityClass<T>) {
    return Zix::make<EntityIf<T>>(static_cast<T*>(const_cast<void*>(object)), isConst);
  } else if constexpr (Enumeration<T>) {
    return EnumIf<T>::copyOf(object, isConst);
  } else {
    return ValueIf<T>::copyOf(object, isConst);
  }
}

template <class T>
Generic GenericFactory<T>::ofText(Zix::String8 const& text, bool isConst) {
  if constexpr (EntityClass<T>) {
    return over(Zix::ptrCast<T>(Zix::strepToEntity(text, *typeOf<T>())).get(), isConst);
  } else {
    T const value = Zix::strepToValue<T, parse<T>>(text);
    return over(&value, isConst);
  }
}

template <class T>
Generic GenericFactory<T>::ofList([[maybe_unused]] GenericIf const* arguments) {
  if constexpr (requires { T::GenericIf_::genericIfListConstructor(arguments); }) {
    return T::GenericIf_::genericIfListConstructor(arguments);
  } else {
    return nullptr;
  }
}

}  // namespace Facet

/// Over a list of X(Sort, Scope, Name).
#define FACET_INSTANTIATE_GENERIC(Sort, Scope, Name) \
  template struct Facet::GenericFactory<Scope::Name>;
