#pragma once

#include <zix/core/String8.h>

#include <exception>
#include <utility>

namespace Zix {

/// The base of everything that the libraries throw.
class Exception : public std::exception {
 public:
  explicit Exception(String8 text) noexcept : text_(std::move(text)) {}

  String8 const& text() const noexcept { return text_; }
  char const* what() const noexcept override;

 private:
  String8 text_;
};

/// An argument, a text or received bytes are not among those allowed.
struct RangeException : Exception {
  using Exception::Exception;
};

/// A child of that key exists, built from other arguments.
struct NameInUseException : Exception {
  using Exception::Exception;
};

/// An operation was asked for in a state that does not allow it.
struct InternalException : Exception {
  using Exception::Exception;
};

[[noreturn]] void throwRangeException(String8 const& text);
[[noreturn]] void throwNameInUseException(String8 const& text);
[[noreturn]] void throwInternalException(String8 const& text);

}  // namespace Zix
