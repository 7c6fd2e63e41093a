#pragma once

#include <stdexcept>
#include <string>

namespace Sim {

/// Ends the run unless the promise holds.
inline void check(bool holds, char const* promise) {
  if (!holds) throw std::logic_error(std::string("it is not true that ") + promise);
}

}  // namespace Sim
