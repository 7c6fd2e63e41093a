#pragma once

#include <cstddef>

namespace Sim {

/// How many blocks `new` has handed out that have not been deleted, in all libraries.
std::size_t liveAllocations() noexcept;

}  // namespace Sim
