#pragma once

// The handlers: each sends the present state of its attribute, whoever calls it and whenever. They
// return false if that is still owed.

#include <facets/attrlog/ChildAdapters.h>
#include <facets/attrlog/Gates.h>
#include <facets/attrlog/Records.h>
#include <facets/attrlog/References.h>
#include <facets/attrlog/TextWriter.h>

namespace Facet {

/// One member of a collection; `member` is null if it is gone.
template <class A>
bool sendMember(Adapter& adapter, typename A::Key const& key, typename A::Value const* member) {
  if constexpr (holdsText<A>) {
    return sendText<A>(adapter, member, key);
  } else if constexpr (A::kind == Kind::Children) {
    return sendChild<A>(adapter, member ? *member : nullptr, key);
  } else if constexpr (A::kind == Kind::References) {
    return sendReference<A>(adapter, member ? *member : nullptr, key);
  } else {
    auto const write = [&] {
      if (member) {
        writeValues(adapter, A::id, key, *member);
      } else {
        writeValues(adapter, -A::id, key);
      }
      return true;
    };
    return sendThroughGates<A>(adapter, write, swallowEcho, key);
  }
}

template <class A>
bool sendMember(Adapter& adapter, typename A::Key const& key, typename A::Value const& member,
                bool isGone) {
  return sendMember<A>(adapter, key, isGone ? nullptr : &member);
}

template <class A>
bool send(Adapter& adapter, typename A::Key const& key) {
  if (!adapter.zixNotifierEntity()) return true;
  if constexpr (A::kind == Kind::Values) {
    auto const* const entry = A::field(ownerOf<A>(adapter)).find(key);
    return sendMember<A>(adapter, key, entry ? &entry->value() : nullptr);
  } else {
    typename A::Value const member = A::get(ownerOf<A>(adapter), key);
    return sendMember<A>(adapter, key, member, !member);
  }
}

template <class A>
bool send(Adapter& adapter) {
  if constexpr (A::kind == Kind::Text) {
    return sendText<A>(adapter, nullptr);
  } else if constexpr (A::kind == Kind::Child) {
    return !adapter.zixNotifierEntity() || sendChild<A>(adapter, A::get(ownerOf<A>(adapter)));
  } else if constexpr (A::kind == Kind::Reference) {
    return !adapter.zixNotifierEntity() || sendReference<A>(adapter, A::get(ownerOf<A>(adapter)));
  } else {
    auto const write = [&] {
      writeValues(adapter, A::id, A::get(ownerOf<A>(adapter)));
      return true;
    };
    return sendThroughGates<A>(adapter, write, swallowEcho);
  }
}

}  // namespace Facet
