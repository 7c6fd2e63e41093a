#pragma once

#include <zix/core/PtrInterface.h>

#include <cstdint>

namespace Zix::MsgChannel {

enum class Mode : std::uint8_t {
  idle = 0,
  receiving = 1,     ///< A text, a reference or a child has come in.
  synchronised = 3,  ///< A sync-mode record has come in since.
};

/// Whose mirror it is, and how far it has come.
enum class Phase : std::uint8_t {
  own,         ///< This end has introduced it.
  introduced,  ///< The peer has, and has not offered it.
  arriving,    ///< The peer has offered it.
  ready,       ///< Its first mirror is complete.
};

namespace Constrainer {

/// Stands for one mirror: the adapters of one tree on one stream share it.
class ZixEntry : public PtrInterface {
 public:
  Mode mode() const noexcept { return mode_; }
  void modeIs(Mode mode) noexcept { mode_ = mode; }

  Phase phase() const noexcept { return phase_; }
  void phaseIs(Phase phase) noexcept { phase_ = phase; }

 private:
  Mode mode_ = Mode::idle;
  Phase phase_ = Phase::own;
};

}  // namespace Constrainer
}  // namespace Zix::MsgChannel
