#pragma once

#include <atomic>
#include <cstdint>

namespace Zix {

struct VFPtrInterface {
  /// Set this before counted objects or texts are shared between threads. While it is clear,
  /// counting is plain arithmetic.
  static bool enableThreadSafePointers;
};

/// A reference count that pays for atomic instructions only when the process asks for them. Until
/// then it is an ordinary number, so the compiler can drop a reference that is taken and given
/// back.
class CountWord {
 public:
  explicit CountWord(std::uint32_t value) noexcept : word_(value) {}

  std::uint32_t value() const noexcept {
    if (isShared()) [[unlikely]]
      return atomic().load(std::memory_order_relaxed);
    return word_;
  }

  void inc() noexcept {
    if (isShared()) [[unlikely]] {
      ++atomic();
    } else {
      ++word_;
    }
  }

  /// Returns the word as it is afterwards.
  std::uint32_t dec() noexcept {
    if (isShared()) [[unlikely]]
      return --atomic();
    return --word_;
  }

  void bitIs(std::uint32_t bit, bool on) noexcept {
    if (!isShared()) {
      word_ = on ? word_ | bit : word_ & ~bit;
    } else if (on) {
      atomic() |= bit;
    } else {
      atomic() &= ~bit;
    }
  }

 private:
  static bool isShared() noexcept { return VFPtrInterface::enableThreadSafePointers; }
  std::atomic_ref<std::uint32_t> atomic() const noexcept { return std::atomic_ref(word_); }

  mutable std::uint32_t word_;
};

}  // namespace Zix
