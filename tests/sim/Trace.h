#pragma once

#include <iostream>

namespace Sim {

inline bool isTracing = false;

/// One line of the story that `--trace` tells.
void trace(auto const&... words) {
  if (isTracing) ((std::cout << words << ' '), ...) << std::endl;
}

}  // namespace Sim
