/*
 * Builds and throws each exception type out of line, so that callers need only a text and a call.
 */
#include <zix/core/Exception.h>

namespace Zix {

char const* Exception::what() const noexcept { return text_.c_str(); }

void throwRangeException(String8 const& text) { throw RangeException(text); }
void throwNameInUseException(String8 const& text) { throw NameInUseException(text); }
void throwInternalException(String8 const& text) { throw InternalException(text); }

}  // namespace Zix
