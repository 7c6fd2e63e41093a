#pragma once

// The text form of every type that a row can have.

#include <facets/model/Schema.h>
#include <zix/core/Strep.h>

#include <string>
#include <tuple>

namespace Facet {

using TextPosition = Zix::String8::IteratorConst;

template <Enumeration E>
constexpr bool isKnownNumber(std::uint32_t number) noexcept {
  return number < EnumSchema<E>::names.size();
}

template <Enumeration E>
E enumOfNumber(std::uint32_t number) {
  if (!isKnownNumber<E>(number)) Zix::throwRangeException(shortNameOf<E>);
  return static_cast<E>(number);
}

template <Enumeration E>
E enumOfName(Zix::String8 const& name) {
  std::uint32_t number = 0;
  while (isKnownNumber<E>(number) && name.view() != EnumSchema<E>::names[number]) ++number;
  return enumOfNumber<E>(number);
}

template <Enumeration E>
Zix::String8 enumName(E value) {
  if (isKnownNumber<E>(value)) return EnumSchema<E>::names[value];
  return Zix::String8(shortNameOf<E>) + Zix::format("(%d)", static_cast<int>(value));
}

template <class T>
Zix::String8 toText(T const& value) {
  if constexpr (Enumeration<T>) {
    return "'" + enumName(value) + "'";
  } else if constexpr (ValueClass<T>) {
    Zix::String8 fields;
    OwnRows<T>::forEach([&]<class A>() {
      fields = fields + (fields.empty() ? "'" : ", '") + A::name + "': " + toText(A::get(value));
    });
    return "Value('" + Zix::String8(fullNameOf<T>) + "', ** {" + fields + "})";
  } else if constexpr (Zix::isPtr<T>) {
    return Zix::valueToStrepOfRawPtr(value.get());
  } else {
    return Zix::valueToStrep(value);
  }
}

template <ValueClass V>
V parseValue(TextPosition& position, TextPosition const& end);

template <class T>
T parse(TextPosition& position, TextPosition const& end) {
  if constexpr (Enumeration<T>) {
    return enumOfName<T>(Zix::readValue<Zix::String8>(position, end));
  } else if constexpr (ValueClass<T>) {
    return parseValue<T>(position, end);
  } else {
    return Zix::readValue<T>(position, end);
  }
}

/// Fields may come in any order. The last mention counts, and a field left out is zero.
template <ValueClass V>
V parseValue(TextPosition& position, TextPosition const& end) {
  Zix::String8 const type = shortNameOf<V>;
  std::string const quotedName = " '" + std::string(fullNameOf<V>) + "'";
  for (char const* pattern : {" Value", " (", quotedName.c_str(), " ,", " **", " {"}) {
    Zix::needString(position, end, pattern);
  }
  Arguments<V> fields{};
  for (bool isFirst = true;; isFirst = false) {
    Zix::needString(position, end, " ");
    if (position == end) Zix::throwRangeException("premature end of value type " + type);
    if (*position == '}') break;
    if (!isFirst) Zix::needString(position, end, ", ");
    auto const name = Zix::readValue<Zix::String8>(position, end);
    Zix::needString(position, end, " : ");
    bool const isField = OwnRows<V>::any([&]<class A>() {
      using Value = typename A::Value;
      if (name.view() != A::name) return false;
      argument<V, A>(fields) = Zix::deserializeAttr<Value, parse<Value>>(position, end, A::name);
      return true;
    });
    if (!isField) Zix::throwRangeException(type + " has no such attribute: " + name);
  }
  Zix::needString(position, end, "} ");
  Zix::needString(position, end, ") ");
  return std::make_from_tuple<V>(fields);
}

}  // namespace Facet
