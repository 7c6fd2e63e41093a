#pragma once

// Text forms. What a `valueToStrep` writes, the reader of the same type reads back. A reader moves
// `position` behind what it has read, never past `end`, and throws `RangeException` at anything
// else.

#include <zix/core/Exception.h>
#include <zix/core/String8.h>

#include <concepts>
#include <limits>
#include <string_view>

namespace Zix {

class Entity;

/// As `printf`. Text from outside is only ever an argument.
[[gnu::format(printf, 1, 2)]] String8 format(char const* pattern, ...);

/// Between single quotes, with a backslash before quotes and backslashes, and control characters
/// as `\xNN`.
String8 valueToStrep(String8 const& text);
inline String8 valueToStrep(char const* text) { return valueToStrep(String8(text)); }
String8 valueToStrep(double number);

/// A number in decimal; a flag as "True" or "False".
template <std::unsigned_integral T>
String8 valueToStrep(T value) {
  if constexpr (std::same_as<T, bool>) {
    return value ? "True" : "False";
  } else {
    return format("%llu", static_cast<unsigned long long>(value));
  }
}

/// An entity's path as a quoted text, or "None".
String8 valueToStrepOfRawPtr(Entity const* entity);

/// Writes the slash and the percent sign as "%2F" and "%25", so that any name is one segment.
String8 escapePathSegment(String8 const& name);
String8 unescapePathSegment(std::string_view segment);

/// Requires `pattern`, in which a blank stands for any white space, also none.
void needString(String8::IteratorConst& position, String8::IteratorConst const& end,
                std::string_view pattern);

/// Each reads one token behind any white space; the last argument only chooses the overload. A text
/// is quoted, or else bare: letters, digits and "_-./%".
String8 sequenceToValue(String8::IteratorConst& position, String8::IteratorConst const& end,
                        String8*);
long long sequenceToValue(String8::IteratorConst& position, String8::IteratorConst const& end,
                          long long*);
double sequenceToValue(String8::IteratorConst& position, String8::IteratorConst const& end,
                       double*);
bool sequenceToValue(String8::IteratorConst& position, String8::IteratorConst const& end, bool*);

/// Reads a number that fits `T`. One that fits as a signed number is taken as those bits.
template <std::unsigned_integral T>
  requires(sizeof(T) < sizeof(long long))
T sequenceToValue(String8::IteratorConst& position, String8::IteratorConst const& end, T*) {
  constexpr long long highest = std::numeric_limits<T>::max();
  long long const number = sequenceToValue(position, end, static_cast<long long*>(nullptr));
  if (number > highest || number < -(highest + 1) / 2) {
    throwRangeException(
        format("%lld does not fit %d bits", number, std::numeric_limits<T>::digits));
  }
  return static_cast<T>(number);
}

/// Reads a `T` through its text constructor, or else through its `sequenceToValue`.
template <class T>
T readValue(String8::IteratorConst& position, String8::IteratorConst const& end) {
  if constexpr (std::constructible_from<T, decltype(position), decltype(end)>) {
    return T(position, end);
  } else {
    return sequenceToValue(position, end, static_cast<T*>(nullptr));
  }
}

[[noreturn]] void throwJunkException(String8::IteratorConst const& position);

/// Reads a text that holds one value and nothing behind it.
template <class T, auto read = readValue<T>>
T strepToValue(String8 const& text) {
  String8::IteratorConst position = text.begin();
  T value = read(position, text.end());
  if (position != text.end()) throwJunkException(position);
  return value;
}

[[noreturn]] void rethrowFromDeserializeAttr(RangeException const& error, char const* field);

/// Reads one field of a value, so that an error names the field.
template <class T, auto read = readValue<T>>
T deserializeAttr(String8::IteratorConst& position, String8::IteratorConst const& end,
                  char const* field) {
  try {
    return read(position, end);
  } catch (RangeException const& error) {
    rethrowFromDeserializeAttr(error, field);
  }
}

}  // namespace Zix
