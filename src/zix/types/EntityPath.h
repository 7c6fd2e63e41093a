#pragma once

#include <zix/core/Entity.h>
#include <zix/core/String8.h>

namespace Zix {

/// Reads the text form of an entity reference and looks the path up, beginning at `Dir::root()`.
/// Null for "None", and for a path that names nothing.
Ptr<Entity> sequenceToValueOfPtr(String8::IteratorConst& position,
                                 String8::IteratorConst const& end);

/// The entity of that type that the whole of `text` names, or null. Throws `RangeException` for an
/// entity of another type.
Ptr<Entity> strepToEntity(String8 const& text, ZixType const& type);

}  // namespace Zix
