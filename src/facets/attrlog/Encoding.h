#pragma once

// The stream form of every type that a row can have.

#include <facets/model/Schema.h>
#include <facets/model/TextForm.h>
#include <zix/attrlog/Demuxer.h>
#include <zix/attrlog/In.h>
#include <zix/attrlog/Out.h>

#include <concepts>
#include <cstdint>
#include <tuple>

namespace Facet {

using Zix::NboAttrLog::Demuxer;
using Zix::NboAttrLog::In;
using Zix::NboAttrLog::Out;

template <ValueClass V>
void putFields(Zix::Ptr<Out> const& out, V const& value);

/// An entity is written as its id. This is for constructor arguments, so one that the peer does not
/// know is introduced. A value goes through its own writer, if it has one.
template <class T>
void put(Zix::Ptr<Out> const& out, T const& value) {
  if constexpr (Enumeration<T>) {
    out << static_cast<std::int32_t>(value);
  } else if constexpr (ValueClass<T> && !requires { out << value; }) {
    putFields(out, value);
  } else if constexpr (Zix::isPtr<T>) {
    out << (value ? value->entityId(out, true) : Zix::EntityId::none);
  } else {
    out << value;
  }
}

template <ValueClass V>
void putFields(Zix::Ptr<Out> const& out, V const& value) {
  OwnRows<V>::forEach([&]<class A>() { put(out, A::get(value)); });
}

template <class X>
void putArguments(Zix::Ptr<Out> const& out, X const& entity) {
  Constructor<X>::forEach([&]<class A>() { put(out, A::get(entity)); });
}

/// An enumeration must be one of its enumerators.
template <class T>
T take(In& in) {
  if constexpr (Enumeration<T>) {
    return enumOfNumber<T>(in.nextU32());
  } else if constexpr (ValueClass<T>) {
    return std::make_from_tuple<T>(
        makeArguments<T>([&]<class A>() { return take<typename A::Value>(in); }));
  } else if constexpr (Zix::isPtr<T>) {
    return in.nextEntity<typename T::element_type>();
  } else if constexpr (std::derived_from<T, Zix::String8>) {
    return in.nextString();
  } else if constexpr (std::same_as<T, bool>) {
    return in.nextbool();
  } else if constexpr (std::same_as<T, double>) {
    return in.nextdouble();
  } else {
    return in.next<T>();
  }
}

/// For the stream constructor of a value.
template <ValueClass V>
V takeValue(In* in) {
  if (!in) Zix::throwRangeException("there is no stream to read from");
  return take<V>(*in);
}

/// As `take`, but an error says what has come, and in which field of a value.
template <class A>
typename A::Value takeField(In& in) {
  using Value = typename A::Value;
  if constexpr (Enumeration<Value>) {
    std::uint32_t const number = in.nextU32();
    if (isKnownNumber<Value>(number)) return static_cast<Value>(number);
    Zix::throwRangeException(toText(number) + " is not a number of " + shortNameOf<Value> +
                             ", in " + shortNameOf<typename A::Owner> + "::" + A::name);
  } else {
    return take<Value>(in);
  }
}

/// The value of an entity's row. As its mutator stores any number of an enumeration, an unknown one
/// is kept, and counted on `demuxer` unless that is null.
template <class A>
typename A::Value takeAttribute(In& in, Demuxer* demuxer) {
  using Value = typename A::Value;
  if constexpr (Enumeration<Value>) {
    std::uint32_t const number = in.nextU32();
    if (!isKnownNumber<Value>(number) && demuxer) demuxer->unknownEnumsInc(1);
    return static_cast<Value>(number);
  } else if constexpr (ValueClass<Value>) {
    return std::make_from_tuple<Value>(
        makeArguments<Value>([&]<class F>() { return takeField<F>(in); }));
  } else {
    return take<Value>(in);
  }
}

template <class X>
Arguments<X> takeArguments(In& in, Demuxer* demuxer) {
  return makeArguments<X>([&]<class A>() { return takeAttribute<A>(in, demuxer); });
}

}  // namespace Facet
