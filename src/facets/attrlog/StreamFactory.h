#pragma once

// The attribute-log operations of a descriptor. The source file of a type's adapter instantiates
// them, and with them the adapter.

#include <facets/attrlog/StreamAdapter.h>
#include <facets/registration/Factories.h>

#include <tuple>

namespace Facet {

template <class X>
Zix::Ptr<Zix::Entity> StreamFactory<X>::newEntity(In& in) {
  return std::apply([](auto const&... each) { return Zix::make<X>(each...); },
                    takeArguments<X>(in, in.demuxer()));
}

template <class X>
Zix::Ptr<Adapter> StreamFactory<X>::newAdapter(Flags flags, Zix::Entity& entity, unsigned number,
                                               Zix::Ptr<Out> const& out, Zix::PtrInterface* entry) {
  return Zix::make<typename X::ZixNboAttrLogSa>(flags, &asEntity<X>(entity), number, out, entry);
}

template <class X>
bool StreamFactory<X>::announceChild(Zix::Name const& attribute, Zix::PtrInterface* object,
                                     Zix::Ptr<Out> const& out) {
  return Filter<OwnRows<X>, ownsChildren>::any([&]<class A>() {
    if (attribute.view() != A::name) return false;
    typename A::Value const child = dynamic_cast<typename A::Element*>(object);
    Zix::Ptr<X> const parent = child ? Zix::ptrCast<X>(child->parent()) : nullptr;
    if (!parent || !holds<A>(*parent, *child)) {
      Zix::throwRangeException("the entity is not held by " + attribute + " of a " + fullNameOf<X>);
    }
    Zix::Ptr<Adapter> const adapter = parent->zixNboAttrLogSa(out);
    if (!adapter) Zix::throwRangeException(toText(parent) + " is not on this stream");
    announce<A>(*adapter, flagsForChild(*adapter, Flags::neverHandedDown), child, 1,
                adapter->constrainerEntry());
    return true;
  });
}

}  // namespace Facet
