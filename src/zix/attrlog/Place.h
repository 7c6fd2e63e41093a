#pragma once

// An argument stands in no tree by which a new connection could know it, and its name need not be
// unique. It is known by the places at which it is held.

#include <zix/core/Entity.h>

#include <cstdint>
#include <functional>

namespace Zix::NboAttrLog {

/// A digest of the way from a root to an argument, the same at both ends: the 64-bit FNV-1a of
/// these texts, each with a NUL behind it: the root's full type name and key; the attribute's name
/// and the key of each child down to the holder; the argument's full type name and name; and so on
/// for an argument's argument. The peer can work out each place, so a place proves nothing.
enum class Place : std::uint64_t {};

/// Calls `visit` for each argument of `root` and of all below it, and for their own arguments.
using PlaceVisitor = std::function<void(Place place, Entity const& holder, Entity& argument)>;
void forEachPlace(Entity const& root, PlaceVisitor const& visit);

}  // namespace Zix::NboAttrLog
