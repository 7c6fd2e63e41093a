#pragma once

// Between the value of a row and its generic interface.

#include <facets/model/Schema.h>
#include <zix/types/GenericIf.h>
#include <zix/types/GenericList.h>

#include <cstddef>

namespace Facet {

using Zix::GenericIf;
using Zix::genericValue;
using Generic = Zix::Ptr<GenericIf>;

/// Null stands for no entity. In place of a value it is refused, under the name `subject`.
template <class T>
T fromGeneric(GenericIf const* generic, char const* subject) {
  if constexpr (Zix::isPtr<T>) {
    return generic ? generic->as<T>() : nullptr;
  } else {
    if (!generic) GenericIf::throwTypeException(subject);
    return generic->as<T>();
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
