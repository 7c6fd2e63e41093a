#pragma once

#include <zix/core/AttributeId.h>
#include <zix/core/Ptr.h>
#include <zix/core/PtrInterface.h>
#include <zix/core/String8.h>

#include <cstdint>

namespace Zix {

class Entity;
class ListRaw;

/// The base of every reactor: an object attached to one entity, its notifier.
///
/// A reactor is told of changes while it has a notifier, is registered, and somebody holds it
/// through a `Ptr`. It keeps its notifier alive unless it is a weak reference; a weak reactor
/// that outlives its entity has no notifier.
class PtrInterface::NotifieeConst : public PtrInterface {
 public:
  /// A reactor's flag word. All but `wasRegistered` steer stream adapters.
  class Zix_BitSet {
   public:
    enum Flag : std::uint32_t {
      readOnlyProxy = 0x4,      ///< This end may not change the entity.
      readOnlyPeer = 0x8,       ///< The other end may not.
      applyingInbound = 0x10,   ///< The next notification is the echo of a received record.
      staleChild = 0x20,        ///< Not yet announced again since a begin marker.
      weakReference = 0x40,     ///< The adapter does not keep its entity alive.
      frameworkHold = 0x100,    ///< Nothing is sent.
      neverHandedDown = 0x400,  ///< Means nothing here, and passes to no child.
      handedDownByDescriptors = 0x1800,  ///< Two more such bits, which `childAttrLogIs` passes on.
      muted = 0x2000,                    ///< Every handler returns at once.
      wasRegistered = 0x80000,           ///< Registered when notification was switched off.
      ownFlowControl = 0x100000,         ///< The adapter, not the stream, decides when to defer.
      handlingScheduledFlowOut = 0x400000,  ///< The adapter is being flushed.
      childAnnounced = 0x2000000,           ///< A child that has an adapter is not announced again.
      sendEnabled = 0x4000000,              ///< Without it no record is written.
      alwaysDefer = 0x8000000,              ///< With `ownFlowControl`: leave all to the flush.
    };

    constexpr Zix_BitSet(std::uint32_t word = 0) noexcept : word_(word) {}

    /// The flags that may pass from one adapter to another.
    static constexpr std::uint32_t notificationBitMask() noexcept { return 0xfa8fffff; }

    constexpr std::uint32_t word() const noexcept { return word_; }
    constexpr bool any(std::uint32_t flags) const noexcept { return (word_ & flags) != 0; }
    constexpr void set(std::uint32_t flags, bool on = true) noexcept {
      word_ = on ? word_ | flags : word_ & ~flags;
    }
    constexpr void clear(std::uint32_t flags) noexcept { set(flags, false); }

    /// Takes the flags under `mask` from `other` and keeps the rest.
    constexpr void merge(Zix_BitSet other, std::uint32_t mask) noexcept {
      word_ = (word_ & ~mask) | (other.word_ & mask);
    }
    constexpr void notificationFlagsIs(Zix_BitSet other) noexcept {
      merge(other, notificationBitMask());
    }

   private:
    std::uint32_t word_;
  };

  Zix_BitSet zix_bitSet() const noexcept { return flags_; }
  Zix_BitSet& zix_bitSet() noexcept { return flags_; }

  /// What a reactor's class is. Unlike `isStreamAdapter`, no override changes it.
  enum class Role : std::uint8_t {
    listener,  ///< Has the handlers of its notifier's type, and so may stand in its list.
    streamAdapter,
    other,
  };
  Role zixRole() const noexcept { return role_; }

  /// The reactor on whose behalf this one listens: itself, unless it relays to another. These
  /// three are asked while lists and links change, so an override must neither throw nor change
  /// anything.
  virtual Ptr<NotifieeConst> zixReactor() const { return zixRawReactor(); }
  virtual NotifieeConst* zixRawReactor() const { return const_cast<NotifieeConst*>(this); }
  virtual bool isStreamAdapter() const { return role_ == Role::streamAdapter; }

  /// Registering joins the notifier's list: at the front if `zixReactor()` is a stream adapter,
  /// else at the back.
  virtual void isRegisteredNotifieeIs(bool registered) const;

  /// The notifier's name, or the empty name.
  virtual Name name() const;

  /// Moves to another notifier. Null, or an object of the wrong type, is no notifier.
  virtual void notifierIs(Ptr<PtrInterface const> const& notifier);
  Entity* zixNotifierEntity() const noexcept { return notifier_; }

  /// A weak reactor does not keep its notifier alive, and so hears it being torn down: after
  /// `onZeroReferences`, the destructor tells of each child that it deletes. By then no reference
  /// can save the entity. Those handlers may read it, but a `Ptr` to it that they keep, from
  /// `notifier()` or from a child's `parent()`, points to freed memory.
  void isWeakReferenceIs(bool weak);

  /// Off deregisters the reactor; on registers it again if it was registered before.
  void hasNotificationActiveIs(bool active) override;

  /// Marks the reactor for deletion, or takes the mark off.
  virtual void zixDoZombieReactors(bool zombie) { zixMarkedForDeletionIs(zombie); }

  /// The handler for `attribute` has thrown; `std::current_exception()` is what it threw. An
  /// exception from here ends the walk and reaches the mutator's caller.
  virtual void onNotificationException(AttributeId /*attribute*/) {}

  /// The notifier is about to be destroyed. Only weak reactors live to hear this.
  virtual void onZeroReferences() {}

 protected:
  explicit NotifieeConst(Role role) noexcept : role_(role) {}
  ~NotifieeConst() override;

  /// `notifierIs`, after the test of the type.
  void attach(Entity const* notifier);

 private:
  friend class Entity;
  friend class ListRaw;

  /// Told to stream adapters only: the notifier has been taken out of its parent.
  virtual void onParentLost() {}

  bool listed() const noexcept { return registered_ && role_ == Role::listener; }
  void link() noexcept;
  void unlink() noexcept;

  Zix_BitSet flags_ = Zix_BitSet::sendEnabled;
  Entity* notifier_ = nullptr;
  NotifieeConst* next_ = nullptr;
  Role const role_;
  bool registered_ = false;
  bool weak_ = false;
};

using Zix_BitSet = PtrInterface::NotifieeConst::Zix_BitSet;

}  // namespace Zix
