#pragma once

// Between the value of a row and its generic interface.

#include <facets/model/Schema.h>
#include <zix/types/GenericIf.h>
#include <zix/types/GenericList.h>

#include <cstddef>
#include <type_traits>

namespace Facet {

using Zix::GenericIf;
using Generic = Zix::Ptr<GenericIf>;

/// Over a copy of a value, or over an entity; null for no entity.
template <class T>
Generic toGeneric(T const& value, bool isConst) {
  if constexpr (Zix::isPtr<T>) {
    using Entity = typename T::element_type;
    Zix::PtrInterface* const entity = const_cast<std::remove_const_t<Entity>*>(value.get());
    return Zix::ZixType::genericIf(entity, isConst || std::is_const_v<Entity>);
  } else {
    return typeOf<T>()->genericIf(static_cast<void const*>(&value), isConst);
  }
}

/// Null stands for no entity. In place of a value it is refused, under the name `subject`.
template <class T>
T fromGeneric(GenericIf const* generic, char const* subject) {
  if constexpr (Zix::isPtr<T>) {
    return generic ? generic->as<T>() : nullptr;
  } else {
    if (!generic) GenericIf::throwTypeException(subject);
    return *static_cast<T const*>(generic->voidPtrIs(typeOf<T>()));
  }
}

inline GenericIf::List listOf(GenericIf const* arguments) {
  auto const* const list = dynamic_cast<GenericIf::List_ const*>(arguments);
  if (!list) {
    GenericIf::throwTypeException("Zix::GenericIf::List_", "constructor arguments must be a list");
  }
  return list->val();
}

/// Reads all arguments of a constructor of `T`. `subject` is named if there are too many.
template <class T>
Arguments<T> argumentsOf(GenericIf::List const& list, std::string_view subject) {
  std::size_t next = 0;
  Arguments<T> arguments = makeArguments<T>([&]<class A>() {
    if (next == list.size()) GenericIf::throwTypeException(A::name);
    return fromGeneric<typename A::Value>(list[next++].get(), A::name);
  });
  if (next != list.size()) GenericIf::throwUnknownArgException(subject);
  return arguments;
}

/// The key of a member of the collection of row `A`.
template <class A>
typename A::Key keyOf(GenericIf const* index) {
  if constexpr (A::kind == Kind::Values) {
    return fromGeneric<typename A::Key>(index, "zix_index");
  } else {
    return fromGeneric<typename A::Key>(index, KeyArgument<typename A::Element>::name);
  }
}

}  // namespace Facet
