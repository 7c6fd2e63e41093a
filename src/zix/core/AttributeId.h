#pragma once

#include <cstdint>

namespace Zix {

/// Names an attribute within its type. On an attribute log, a negated id is a deletion.
using AttributeId = std::int32_t;

/// The key under which an entity stands in its parent's collection.
inline constexpr AttributeId fwkKeyAttrId = 0;
/// The one attribute of an enumeration.
inline constexpr AttributeId enumValueAttrId = 1;
/// What `onNotificationException` is given when `onZeroReferences` has thrown.
inline constexpr AttributeId zeroReferencesAttrId = 5;
inline constexpr AttributeId nameAttrId = 130;
inline constexpr AttributeId hasAttrLogInterfaceAttrId = 154;

}  // namespace Zix
