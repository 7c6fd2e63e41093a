#pragma once

#include <cstdint>

namespace Sim {

/// Plays the run that `seed` stands for. Throws if the library breaks a promise.
void run(std::uint64_t seed);

}  // namespace Sim
