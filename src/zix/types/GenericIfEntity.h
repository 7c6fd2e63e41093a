#pragma once

#include <zix/core/Entity.h>
#include <zix/core/ScopeExit.h>
#include <zix/types/GenericIf.h>

#include <cstdint>

namespace Zix {

/// A generic interface over an entity. It copies nothing, keeps the entity alive, and reports the
/// entity's changes to its listener.
class GenericIfEntity : public GenericIf {
 public:
  class Listener : public PtrInterface {
   public:
    /// `key` names the member of a collection that has changed. It is null for an attribute that is
    /// no collection, and when any member may have changed.
    virtual void onAttribute(AttributeId attribute, Ptr<GenericIf const> const& key) = 0;
  };

  /// What `pendingAttrId` holds when more than one attribute waits.
  static constexpr AttributeId pendingSeveral = -1;
  /// The same, with every collection to be reported whole.
  static constexpr AttributeId pendingEverything = -2;

  /// An interface has one listener, which it holds; `clone` gives another interface.
  void listenerIs(Ptr<Listener> const& listener) { listener_ = listener; }

  /// While deferral is on, changes are reported by `deliver` only. Switching it off delivers.
  void deferralIs(bool deferring);

  /// Reports what was deferred. If several attributes changed, every attribute that is no
  /// collection is reported; two changes of one collection are reported as the whole collection.
  /// What the listener changes meanwhile is deferred again, and so is the rest of a delivery that
  /// its exception has cut short.
  void deliver();

  /// 0 while nothing waits.
  AttributeId pendingAttrId() const noexcept { return pending_; }
  void pendingAttrIdIs(AttributeId attribute) noexcept { pending_ = attribute; }

  /// Reports what is pending, and leaves nothing pending.
  virtual void handleNotification() { pending_ = 0; }

  /// Tell the listener of a whole attribute, and of one member.
  virtual void onAttribute(AttributeId attribute) { report(attribute, nullptr); }
  virtual void onAttribute(AttributeId attribute, Ptr<GenericIf const>& key) {
    report(attribute, key);
  }

  /// Accepts the interface's own type and its bases; null if there is no entity.
  void* voidPtrIs(Ptr<ZixType const> const& wanted) const override;

  /// Answers for the attributes of the framework: the name, the key and `zixHasAttrLogInterface`.
  Ptr<GenericIf> attributeOp(AttributeOp const& op, Ptr<GenericIf const> const& index,
                             Ptr<GenericIf> const& value) override;

  /// The entity's path.
  String8 strRep() const override;

  /// The entity that the operations work on, or null.
  virtual Entity const* obj() const = 0;
  virtual Entity* obj() = 0;

 protected:
  using GenericIf::GenericIf;

  /// For what `obj` has returned. Throws `NoEntityException` for null.
  template <class E>
  E& need(E* entity) const {
    if (!entity) refuseNoEntity();
    return *entity;
  }

  /// The entity's key, or null for a type that has no attribute "fwkKey".
  virtual Ptr<GenericIf> fwkKey() const = 0;

  /// True if the report of `attribute` is deferred. Then `count`, if given, rises up to 255.
  bool zixOnAttribute(AttributeId attribute, std::uint8_t* count) noexcept {
    if (!deferring_) return false;
    if (attribute == redispatched_) {
      redispatched_ = 0;
      return false;
    }
    pendingAdd(attribute);
    if (count && *count != UINT8_MAX) ++*count;
    return true;
  }

  /// Runs `handler`, under which the first `zixOnAttribute` for `attribute` answers false.
  void redispatch(AttributeId attribute, auto handler) {
    ScopeExit const done([this] { redispatched_ = 0; });
    redispatched_ = attribute;
    handler();
  }

 private:
  [[noreturn]] void refuseNoEntity() const;

  void report(AttributeId attribute, Ptr<GenericIf const> const& key) {
    if (Ptr<Listener> const listener = listener_) listener->onAttribute(attribute, key);
  }

  void pendingAdd(AttributeId attribute) noexcept {
    if (pending_ == pendingEverything) return;
    bool const replaces = pending_ == 0 || pending_ == attribute || attribute == pendingEverything;
    pending_ = replaces ? attribute : pendingSeveral;
  }

  bool deferring_ = false;
  AttributeId redispatched_ = 0;
  AttributeId pending_ = 0;
  Ptr<Listener> listener_;
};

}  // namespace Zix
