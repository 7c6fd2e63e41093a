#include <zix/core/Exception.h>
#include <zix/core/String8.h>

#include <limits>
#include <new>
#include <ostream>

namespace Zix {

String8::String8(std::string_view text) {
  if (text.empty()) return;
  if (text.size() > std::numeric_limits<std::int32_t>::max()) {
    throwRangeException("a text cannot hold 2 GiB or more");
  }
  body_ = new (::operator new(sizeof(Body) + text.size() + 1))
      Body{CountWord(1), static_cast<std::uint32_t>(text.size())};
  auto* const bytes = reinterpret_cast<char*>(body_ + 1);
  bytes[text.copy(bytes, text.size())] = '\0';
}

void String8::release(Body* body) noexcept { ::operator delete(body); }

std::uint32_t String8::hash() const noexcept {
  std::uint32_t hash = 2166136261U;  // FNV-1a
  for (char const byte : view()) hash = (hash ^ static_cast<unsigned char>(byte)) * 16777619U;
  return hash;
}

String8 operator+(String8 const& a, String8 const& b) { return a.str().append(b.view()); }

std::ostream& operator<<(std::ostream& stream, String8 const& text) {
  return stream.write(text.c_str(), static_cast<std::streamsize>(text.size()));
}

}  // namespace Zix
