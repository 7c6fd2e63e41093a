#pragma once

#include <zix/core/CountWord.h>

#include <compare>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <utility>

namespace Zix {

class ZixType;

/// An immutable run of bytes, compared by content. Copies share one allocation; the empty text has
/// none.
class String8 {
 public:
  class IteratorConst;

  String8() noexcept = default;
  String8(std::string_view text);
  String8(std::string const& text) : String8(std::string_view(text)) {}
  String8(char const* text) : String8(std::string_view(text ? text : "")) {}
  String8(String8 const& other) noexcept : body_(other.body_) {
    if (body_) body_->count.inc();
  }
  String8(String8&& other) noexcept : body_(std::exchange(other.body_, nullptr)) {}
  String8& operator=(String8 other) noexcept {
    std::swap(body_, other.body_);
    return *this;
  }
  ~String8() {
    if (body_ && body_->count.dec() == 0) release(body_);
  }

  std::size_t size() const noexcept { return body_ ? body_->size : 0; }
  bool empty() const noexcept { return body_ == nullptr; }

  /// The bytes, with a NUL behind them.
  char const* c_str() const noexcept {
    return body_ ? reinterpret_cast<char const*>(body_ + 1) : "";
  }
  std::string_view view() const noexcept { return {c_str(), size()}; }
  std::string str() const { return std::string(view()); }

  /// The same number on every platform, so hashed collections are walked in the same order.
  std::uint32_t hash() const noexcept;

  IteratorConst begin() const noexcept;
  IteratorConst end() const noexcept;

  friend bool operator==(String8 const& a, String8 const& b) noexcept {
    return a.body_ == b.body_ || a.view() == b.view();
  }
  friend std::strong_ordering operator<=>(String8 const& a, String8 const& b) noexcept {
    return a.view() <=> b.view();
  }

 private:
  /// The bytes follow in the same allocation.
  struct Body {
    CountWord count;
    std::uint32_t size;
  };

  static void release(Body* body) noexcept;

  Body* body_ = nullptr;
};

String8 operator+(String8 const& a, String8 const& b);
std::ostream& operator<<(std::ostream& stream, String8 const& text);

/// A position in a text. It keeps the text alive and never moves past its end.
class String8::IteratorConst {
 public:
  explicit IteratorConst(String8 text, std::size_t position = 0) noexcept : text_(std::move(text)) {
    advance(position);
  }

  String8 const& text() const noexcept { return text_; }
  std::size_t position() const noexcept { return position_; }
  std::string_view rest() const noexcept {
    return {text_.c_str() + position_, text_.size() - position_};
  }
  void advance(std::size_t bytes) noexcept {
    position_ += bytes < rest().size() ? bytes : rest().size();
  }

  char operator*() const noexcept { return text_.c_str()[position_]; }
  IteratorConst& operator++() noexcept {
    advance(1);
    return *this;
  }
  bool operator==(IteratorConst const& other) const noexcept {
    return position_ == other.position_;
  }

 private:
  String8 text_;
  std::size_t position_ = 0;
};

inline String8::IteratorConst String8::begin() const noexcept { return IteratorConst(*this); }
inline String8::IteratorConst String8::end() const noexcept { return IteratorConst(*this, size()); }

/// The name of an entity, and the key of a named collection.
class Name : public String8 {
 public:
  using String8::String8;
  Name() noexcept = default;
  Name(String8 text) noexcept : String8(std::move(text)) {}

  static ZixType* _fwkType();
};

}  // namespace Zix
