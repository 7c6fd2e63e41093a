#pragma once

#include <zix/core/CountWord.h>

#include <cstdint>

namespace Zix {

class ZixType;

/// The base of every counted object. Make one with `Zix::make` or `new`, hold it through
/// `Zix::Ptr`, and it goes with its last reference.
class PtrInterface {
 public:
  class NotifieeConst;

  PtrInterface(PtrInterface const&) = delete;
  PtrInterface& operator=(PtrInterface const&) = delete;

  std::uint32_t references() const noexcept { return word_.value() & countBits; }
  void referencesInc() const noexcept { word_.inc(); }
  void referencesDec() const noexcept {
    if ((word_.dec() & (countBits | pinnedBit)) == 0) [[unlikely]] {
      const_cast<PtrInterface*>(this)->handleZeroRef();
    }
  }

  /// Makes the object permanent.
  void referencesLeak() const noexcept {
    referencesInc();
    word_.bitIs(pinnedBit, true);
  }

  bool hasNotificationActive() const noexcept { return (word_.value() & activeBit) != 0; }
  virtual void hasNotificationActiveIs(bool active) { word_.bitIs(activeBit, active); }

  /// A mark for a later sweep. It has no effect on the object's life.
  bool zixMarkedForDeletion() const noexcept { return (word_.value() & markedBit) != 0; }
  void zixMarkedForDeletionIs(bool marked) noexcept { word_.bitIs(markedBit, marked); }

  /// Called when the last reference has gone, while the object is still whole. If a reference is
  /// taken and kept meanwhile, the object lives on.
  virtual void zeroReferencesIs(bool /*zero*/) {}

  static ZixType* _fwkType();
  virtual ZixType* fwkType() const;

 protected:
  PtrInterface() noexcept = default;
  virtual ~PtrInterface();

 private:
  template <class>
  friend class LentPtr;

  static constexpr std::uint32_t countBits = (1U << 29) - 1;
  static constexpr std::uint32_t activeBit = 1U << 29;
  /// A count of zero does not destroy the object: it is permanent, or already on its way.
  static constexpr std::uint32_t pinnedBit = 1U << 30;
  static constexpr std::uint32_t markedBit = 1U << 31;

  void handleZeroRef() noexcept;

  mutable CountWord word_{activeBit};
};

}  // namespace Zix
