#include <zix/core/Entity.h>
#include <zix/core/Strep.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdarg>
#include <cstdio>
#include <string>

namespace Zix {
namespace {

using Position = String8::IteratorConst;

std::string_view between(Position const& position, Position const& end) {
  return position.rest().substr(0, end.position() - std::min(end.position(), position.position()));
}

[[noreturn]] void throwExpected(String8 const& what, Position const& position) {
  throwRangeException("expected " + what + format(" at column %zu", position.position()));
}

void skipSpace(Position& position, Position const& end) {
  std::string_view const rest = between(position, end);
  position.advance(std::min(rest.find_first_not_of(" \t\n\v\f\r"), rest.size()));
}

bool isBare(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         std::string_view("_-./%").find(c) != std::string_view::npos;
}

/// Reads two hexadecimal digits at the start of `text`.
bool readHexByte(std::string_view text, char& byte) {
  unsigned char number = 0;
  if (text.size() < 2) return false;
  if (std::from_chars(text.data(), text.data() + 2, number, 16).ptr != text.data() + 2)
    return false;
  byte = static_cast<char>(number);
  return true;
}

String8 readQuoted(Position& position, Position const& end) {
  char const quote = *position;
  std::string text;
  for (++position; !between(position, end).empty(); ++position) {
    std::string_view const rest = between(position, end);
    char byte = rest.front();
    if (byte == quote) {
      ++position;
      return text;
    }
    if (rest.starts_with("\\x") && readHexByte(rest.substr(2), byte)) {
      position.advance(3);
    } else if (byte == '\\') {
      byte = rest.size() > 1 ? rest[1] : '\0';
      if (byte != '\\' && byte != '\'' && byte != '"') throwExpected("an escape", position);
      ++position;
    }
    text += byte;
  }
  throwExpected("a closing quote", position);
}

template <class Number>
Number readNumber(Position& position, Position const& end) {
  skipSpace(position, end);
  std::string_view const rest = between(position, end);
  Number number{};
  auto const [stop, error] = std::from_chars(rest.data(), rest.data() + rest.size(), number);
  if (error == std::errc::result_out_of_range) throwExpected("a number that fits", position);
  if (error != std::errc()) throwExpected("a number", position);
  position.advance(static_cast<std::size_t>(stop - rest.data()));
  return number;
}

}  // namespace

String8 format(char const* pattern, ...) {
  std::va_list arguments;
  va_start(arguments, pattern);
  int const size = std::vsnprintf(nullptr, 0, pattern, arguments);
  va_end(arguments);
  std::string text(static_cast<std::size_t>(std::max(size, 0)), '\0');
  va_start(arguments, pattern);
  std::vsnprintf(text.data(), text.size() + 1, pattern, arguments);
  va_end(arguments);
  return text;
}

String8 valueToStrep(String8 const& text) {
  std::string quoted = "'";
  for (char const c : text.view()) {
    if (auto const byte = static_cast<unsigned char>(c); byte < ' ' || byte == 0x7f) {
      quoted += format("\\x%02x", byte).view();
      continue;
    }
    if (c == '\'' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return quoted + '\'';
}

String8 valueToStrep(double number) {
  std::array<char, 32> digits{};
  return std::string_view(digits.data(), std::to_chars(digits.begin(), digits.end(), number).ptr);
}

String8 valueToStrepOfRawPtr(Entity const* entity) {
  return entity ? valueToStrep(entity->fullName()) : "None";
}

String8 escapePathSegment(String8 const& name) {
  std::string segment;
  for (char const c : name.view()) {
    if (c == '/' || c == '%') {
      segment += format("%%%02X", c).view();
    } else {
      segment += c;
    }
  }
  return segment;
}

String8 unescapePathSegment(std::string_view segment) {
  std::string name;
  for (std::size_t at = 0; at < segment.size(); ++at) {
    char byte = segment[at];
    if (byte == '%' && readHexByte(segment.substr(at + 1), byte)) at += 2;
    name += byte;
  }
  return name;
}

void needString(Position& position, Position const& end, std::string_view pattern) {
  for (char const wanted : pattern) {
    if (wanted == ' ') {
      skipSpace(position, end);
    } else if (between(position, end).starts_with(wanted)) {
      ++position;
    } else {
      std::size_t const first = pattern.find_first_not_of(' ');
      String8 const token = pattern.substr(first, pattern.find_last_not_of(' ') + 1 - first);
      throwExpected("\"" + token + "\"", position);
    }
  }
}

String8 sequenceToValue(Position& position, Position const& end, String8* /*overload*/) {
  skipSpace(position, end);
  std::string_view const rest = between(position, end);
  if (rest.starts_with('\'') || rest.starts_with('"')) return readQuoted(position, end);
  std::string_view const token(rest.begin(), std::ranges::find_if_not(rest, isBare));
  if (token.empty()) throwExpected("a name or a quoted text", position);
  position.advance(token.size());
  return token;
}

long long sequenceToValue(Position& position, Position const& end, long long* /*overload*/) {
  return readNumber<long long>(position, end);
}

double sequenceToValue(Position& position, Position const& end, double* /*overload*/) {
  return readNumber<double>(position, end);
}

bool sequenceToValue(Position& position, Position const& end, bool* /*overload*/) {
  skipSpace(position, end);
  for (std::string_view const word : {"True", "true", "False", "false"}) {
    if (!between(position, end).starts_with(word)) continue;
    position.advance(word.size());
    return word.ends_with("rue");
  }
  throwExpected("True or False", position);
}

void throwJunkException(Position const& position) {
  throwRangeException(format("junk at column %lld deserializing %s",
                             static_cast<long long>(position.position()), position.text().c_str()));
}

void rethrowFromDeserializeAttr(RangeException const& error, char const* field) {
  throwRangeException("bad value for attribute " + String8(field) + ": " + error.text());
}

}  // namespace Zix
