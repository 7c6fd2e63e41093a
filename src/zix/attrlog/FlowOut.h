#pragma once

#include <zix/attrlog/FirstMirrors.h>
#include <zix/core/AttributeId.h>
#include <zix/core/Ptr.h>
#include <zix/core/String8.h>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace Zix {

class StreamAdapter;

/// Says which part of a stream a flow serves. Here every flow serves all of it.
struct ConnectDesc {};

namespace NboAttrLog {

class Out;

/// A place in a `FlowQueue`, which is left on destruction.
class FlowLink {
 public:
  FlowLink() noexcept = default;
  FlowLink(FlowLink const&) = delete;
  FlowLink& operator=(FlowLink const&) = delete;
  ~FlowLink() { unlink(); }

  bool queued() const noexcept { return next_ != this; }
  void unlink() noexcept {
    next_->previous_ = previous_;
    previous_->next_ = next_;
    next_ = previous_ = this;
  }

 private:
  friend class FlowQueue;

  FlowLink* next_ = this;
  FlowLink* previous_ = this;
};

/// What an adapter still owes its peer. It holds marks, never values: those are read when they are
/// written. Each entity type derives one that has a mark per attribute.
class FlowOut : public PtrInterface, public FlowLink {
 public:
  /// A flow owes every attribute from its start id on.
  static constexpr AttributeId owesEverything = 0;
  static constexpr AttributeId owesNothing = 0x7fffffff;

  enum DataBit : std::uint8_t {
    skipFullResync = 0x04,  ///< The walk is over; only its end marker is owed.
    flowBlocked = 0x10,     ///< The current attribute waits for the id of its target.
  };

  /// A text of which some pieces have gone out. There is at most one per adapter.
  struct ParkedText {
    AttributeId attribute;
    std::optional<std::uint32_t> key;
    String8::IteratorConst rest;
  };

  StreamAdapter& adapter() const noexcept { return adapter_; }

  /// The lowest attribute that is owed, or 0.
  virtual AttributeId firstOwed() const { return parkedText_ ? parkedText_->attribute : 0; }
  bool hasDirtyAttributes() const { return firstOwed() != 0 || !pendingAborts_.empty(); }

  /// A member of a reference collection waits no longer, so the flush is to visit it again.
  virtual void retry(AttributeId /*attribute*/, Name const& /*key*/) {}

  /// The attribute last flushed or deferred. It says nothing about what is owed.
  AttributeId attrId() const noexcept { return attrId_; }
  void attrIdIs(AttributeId attribute) noexcept { attrId_ = attribute; }

  unsigned zixDataBits() const noexcept { return dataBits_; }
  void zixDataBitsIs(unsigned bits) noexcept { dataBits_ = static_cast<std::uint8_t>(bits); }
  bool hasDataBit(DataBit bit) const noexcept { return (dataBits_ & bit) != 0; }
  void dataBitIs(DataBit bit, bool on) noexcept {
    zixDataBitsIs(on ? zixDataBits() | bit : zixDataBits() & ~unsigned{bit});
  }

  std::optional<ParkedText>& parkedText() noexcept { return parkedText_; }

  /// Gives up the parked text, if any. The peer is told to drop the pieces that it has.
  void parkedTextAbandon() {
    if (parkedText_) pendingAbortIs(parkedText_->attribute);
    parkedText_.reset();
  }

  /// The attributes whose abort markers go out before anything else.
  std::vector<AttributeId> const& pendingAborts() const noexcept { return pendingAborts_; }
  void pendingAbortIs(AttributeId attribute) { pendingAborts_.push_back(attribute); }
  void pendingAbortDel(AttributeId attribute) noexcept { std::erase(pendingAborts_, attribute); }

  /// Whether it was made to owe whole attributes, and the flush has not yet gone through them all.
  bool isInFullPass() const noexcept { return isInFullPass_; }
  void fullPassDel() noexcept { isInFullPass_ = false; }

  /// Whether a first mirror waits for that pass to end. Nothing that changes meanwhile may then
  /// hold it up or set it back.
  bool isFirst() const noexcept { return firstMirror_ != nullptr; }

  /// Whether all that it owes waits for something other than room.
  bool isWaiting() const noexcept { return isWaiting_; }

 protected:
  FlowOut(Ptr<Out> const& /*out*/, Ptr<StreamAdapter> const& adapter, ConnectDesc const& /*desc*/,
          bool /*unused*/, AttributeId start) noexcept
      : adapter_(*adapter),
        isInFullPass_(start != owesNothing),
        isUntouched_(start == owesEverything) {}

 private:
  friend FirstMirrors;
  friend class FlowScheduler;

  StreamAdapter& adapter_;
  AttributeId attrId_ = 0;
  AttributeId resumeAttrId_ = 0;
  std::uint8_t dataBits_ = 0;
  bool isWaiting_ = false;
  bool isInFullPass_;
  /// Made to owe everything, and not flushed yet.
  bool isUntouched_;
  Ptr<FirstMirror> firstMirror_;
  std::optional<ParkedText> parkedText_;
  std::vector<AttributeId> pendingAborts_;
};

/// Flows in order of arrival. It holds no reference on them and allocates nothing.
class FlowQueue {
 public:
  bool empty() const noexcept { return !ends_.queued(); }
  FlowOut& front() const noexcept { return static_cast<FlowOut&>(*ends_.next_); }

  /// Takes the flow out of any queue in which it stands.
  void pushBack(FlowLink& flow) noexcept {
    flow.unlink();
    flow.next_ = &ends_;
    flow.previous_ = std::exchange(ends_.previous_, &flow);
    flow.previous_->next_ = &flow;
  }

  /// Moves all flows of `other` ahead of this queue's own.
  void prepend(FlowQueue& other) noexcept {
    if (other.empty()) return;
    FlowLink& first = *other.ends_.next_;
    FlowLink& last = *other.ends_.previous_;
    other.ends_.next_ = other.ends_.previous_ = &other.ends_;
    first.previous_ = &ends_;
    last.next_ = std::exchange(ends_.next_, &first);
    last.next_->previous_ = &last;
  }

  void clear() noexcept {
    while (!empty()) ends_.next_->unlink();
  }

 private:
  FlowLink ends_;
};

}  // namespace NboAttrLog
}  // namespace Zix
