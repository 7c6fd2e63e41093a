#pragma once

// `attributeOp` for each kind of attribute. It reads through the accessors and changes through the
// mutators, and only after every argument has been checked.

#include <facets/reflection/Conversion.h>

#include <tuple>

namespace Facet {

using Op = GenericIf::AttributeOp;

struct Request {
  Op::OpId code;
  GenericIf const* index;
  GenericIf const* value;
  /// Of the interface that was asked, and so of the result.
  bool isConst;
};

/// `opSet` where no index names the place.
template <class A>
Generic setWithoutIndex(typename A::Owner& owner, Request const& request) {
  if constexpr (ownsChildren(A::kind)) {
    auto const child = std::apply([&](auto const&... each) { return A::set(owner, each...); },
                                  argumentsOf<typename A::Element>(listOf(request.value), A::name));
    return genericValue(child, request.isConst);
  } else {
    A::set(owner, fromGeneric<typename A::Value>(request.value, A::name));
    return nullptr;
  }
}

/// An index is refused before the code is looked at.
template <class A>
  requires(!isCollection(A::kind))
Generic operate(typename A::Owner& owner, Request const& request) {
  if (request.index) GenericIf::throwBadIndexAttrException(A::name);
  if (request.code == Op::opGet) return genericValue(A::get(owner), request.isConst);
  if constexpr (canChange(A::kind)) {
    if (request.code == Op::opSet) return setWithoutIndex<A>(owner, request);
  }
  if constexpr (A::kind == Kind::Child) {
    if (request.code == Op::opDel) return genericValue(A::del(owner), request.isConst);
  }
  GenericIf::throwOpNotSupportedException(A::name, request.code);
}

template <class A>
Generic setMember(typename A::Owner& owner, Request const& request) {
  if constexpr (A::kind == Kind::Values) {
    auto const key = keyOf<A>(request.index);
    A::set(owner, key, fromGeneric<typename A::Value>(request.value, A::name));
    return nullptr;
  } else {
    if (request.index) GenericIf::throwBadIndexAttrException(A::name);
    return setWithoutIndex<A>(owner, request);
  }
}

/// The code says whether there is to be an index.
template <class A>
  requires(isCollection(A::kind))
Generic operate(typename A::Owner& owner, Request const& request) {
  auto const& members = A::field(owner);
  switch (request.code) {
    case Op::opGet: return genericValue(A::get(owner, keyOf<A>(request.index)), request.isConst);
    case Op::opCount: return genericValue(members.size(), request.isConst);
    case Op::opChangeCount: return genericValue(members.changeCount(), request.isConst);
    case Op::opContains:
      return genericValue(members.find(keyOf<A>(request.index)) != nullptr, request.isConst);
    case Op::opSet: return setMember<A>(owner, request);
    case Op::opDel: {
      auto const key = keyOf<A>(request.index);
      return genericValue(A::del(owner, key), request.isConst);
    }
    default: GenericIf::throwOpNotSupportedException(A::name, request.code);
  }
}

}  // namespace Facet
