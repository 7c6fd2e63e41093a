#pragma once

#include <zix/core/PtrInterface.h>

#include <cstdint>

namespace Zix::MsgChannel {

enum class Mode : std::uint8_t {
  idle = 0,
  receiving = 1,     ///< A text, a reference or a child has come in.
  synchronised = 3,  ///< A sync-mode record has come in since.
};

namespace Constrainer {

/// Stands for one mirror: the adapters of one tree on one stream share it.
class ZixEntry : public PtrInterface {
 public:
  Mode mode() const noexcept { return mode_; }
  void modeIs(Mode mode) noexcept { mode_ = mode; }

 private:
  Mode mode_ = Mode::idle;
};

}  // namespace Constrainer
}  // namespace Zix::MsgChannel
