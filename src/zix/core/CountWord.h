#pragma once

#include <atomic>
#include <cstdint>

namespace Zix {

struct VFPtrInterface {
  /// Set this before counted objects or texts are shared between threads. While it is clear,
  /// counting is plain arithmetic.
  static bool enableThreadSafePointers;
};

/// A reference count that pays for atomic instructions only when the process asks for them.
class CountWord {
 public:
  explicit CountWord(std::uint32_t value) noexcept : word_(value) {}

  std::uint32_t value() const noexcept { return word_.load(std::memory_order_relaxed); }

  void inc() noexcept { add(1); }

  /// Returns the word as it is afterwards.
  std::uint32_t dec() noexcept { return add(~std::uint32_t{0}); }

  void bitIs(std::uint32_t bit, bool on) noexcept {
    if (!VFPtrInterface::enableThreadSafePointers) {
      word_.store(on ? value() | bit : value() & ~bit, std::memory_order_relaxed);
    } else if (on) {
      word_ |= bit;
    } else {
      word_ &= ~bit;
    }
  }

 private:
  std::uint32_t add(std::uint32_t delta) noexcept {
    if (VFPtrInterface::enableThreadSafePointers) [[unlikely]] {
      return word_.fetch_add(delta, std::memory_order_acq_rel) + delta;
    }
    std::uint32_t const sum = value() + delta;
    word_.store(sum, std::memory_order_relaxed);
    return sum;
  }

  std::atomic<std::uint32_t> word_;
};

}  // namespace Zix
