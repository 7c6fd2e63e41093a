#pragma once

#include <zix/types/ZixAttr.h>
#include <zix/types/ZixType.h>

namespace Facet {

/// The descriptor of row `A`, set while its library is loaded. Each library has a copy of its own,
/// which it does not export.
template <class A>
struct [[gnu::visibility("hidden")]] AttrCache {
  static inline Zix::ZixAttr const* entry = nullptr;
};

template <class A>
Zix::ZixAttr const* lookUpAttr() {
  return A::Owner::_fwkType()->attrScope()->attr(A::name).get();
}

/// Null if the type was not registered. A row inherited from another library is not in this one's
/// cache.
template <class A>
Zix::Ptr<Zix::ZixAttr const> attrDescriptor() {
  return AttrCache<A>::entry ? AttrCache<A>::entry : lookUpAttr<A>();
}

}  // namespace Facet
