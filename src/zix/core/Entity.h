#pragma once

#include <zix/core/AttributeId.h>
#include <zix/core/ListRaw.h>
#include <zix/core/Notifiee.h>
#include <zix/core/Ptr.h>
#include <zix/core/String8.h>

#include <cstdint>
#include <typeinfo>

namespace Zix {

class StreamAdapter;
class ZixAttr;
namespace NboAttrLog {
class Out;
}

/// Names an entity on one attribute-log stream.
enum class EntityId : std::uint64_t {
  none = 0,
  stream = 1,  ///< Records about the stream itself.
};

/// A named, counted object in a tree, whose changes its reactors hear.
class Entity : public PtrInterface {
  /// Held in place of the entity, which it outlives.
  struct Anchor : PtrInterface {
    Entity* entity = nullptr;
  };

 public:
  class NotifieeConst;
  using ZixNboAttrLogSa = StreamAdapter;

  /// Names an entity without keeping it alive.
  class WeakPtr {
   public:
    explicit WeakPtr(Entity* entity = nullptr);
    /// Null once the entity is gone.
    Ptr<Entity> get() const noexcept { return anchor_ ? anchor_->entity : nullptr; }

   private:
    Ptr<Anchor> anchor_;
  };

  Name const& name() const noexcept { return name_; }

  /// The key in a collection. A type that is keyed by something else hides this and overrides
  /// `keyText`.
  Name const& fwkKey() const noexcept { return name_; }
  virtual String8 keyText() const { return name_; }

  /// Null for a root, for a child that was removed, and once the parent is gone.
  Ptr<Entity> parent() const noexcept { return parent_.get(); }
  void parentIs(Entity* parent);

  /// The attribute under which the parent holds this entity.
  AttributeId parentAttrId() const noexcept { return parentAttrId_; }
  void parentAttrIdIs(AttributeId attribute) noexcept {
    parentAttrId_ = static_cast<std::int16_t>(attribute);
  }

  /// The path from the root: "config/realPsocController/psoc0/voltageRail/3". It starts with a
  /// slash if the root stands in `Dir::root()`.
  String8 fullName() const;

  /// The name of an attribute of this type, or "attribute 999" for an id that it does not have.
  virtual String8 attributeString(AttributeId attribute) const;

  /// Rises with every change, and with every call of a child-creating mutator.
  std::uint32_t modificationCount() const noexcept { return modificationCount_; }
  /// Rises with every call of an accessor.
  std::uint32_t readCount() const noexcept { return readCount_; }

  ListRaw const& reactors() const noexcept { return reactors_; }

  /// Tells every reactor `onZeroReferences`.
  void zeroReferencesIs(bool zero) override;

  static ZixType* _fwkType();
  ZixType* fwkType() const override;

  /// @name Attribute log
  /// An entity has at most one stream adapter per output. An `Endpoint` calls these for its owner.
  /// @{

  /// Asks the form that is not const.
  virtual Ptr<ZixNboAttrLogSa> zixNboAttrLogSa(Ptr<NboAttrLog::Out const> const& out) const;

  virtual bool zixHasAttrLogInterface() const;

  /// The adapter on `out`, or null.
  virtual Ptr<ZixNboAttrLogSa> zixNboAttrLogSa(Ptr<NboAttrLog::Out const> const& out);

  /// Another adapter of this entity, on an open stream, with the same channel entry as `adapter`.
  virtual Ptr<ZixNboAttrLogSa> zixNboAttrLogSaForMsgChannel(
      Ptr<ZixNboAttrLogSa> const& adapter) const;

  /// The adapter on `out`: the present one, which takes over `flags`, or a new one.
  virtual ValidPtr<ZixNboAttrLogSa> zixNboAttrLogSaIs(Zix_BitSet flags, unsigned number,
                                                      Ptr<NboAttrLog::Out> const& out,
                                                      PtrInterface* entry);

  /// Takes the adapter on `out` out of its stream's table and returns it, or null.
  virtual Ptr<ZixNboAttrLogSa> zixNboAttrLogSaDel(Ptr<NboAttrLog::Out const> const& out);

  /// Set on a member of a peer's tree whose arguments came from that peer too, and are not this
  /// process's own. Only then may a later connection mirror into them.
  bool zixIsBuiltOnReplicas() const noexcept { return isBuiltOnReplicas_; }
  void zixIsBuiltOnReplicasIs(bool is) noexcept { isBuiltOnReplicas_ = is; }

  /// Set on a root that a peer has offered, from its offer until a connection has brought its first
  /// mirror to an end. A connection that is cut before that leaves it set: this end then holds only
  /// part of the tree, so another stream that offers it waits rather than call part of it complete.
  bool zixIsArriving() const noexcept { return isArriving_; }
  void zixIsArrivingIs(bool is) noexcept { isArriving_ = is; }

  /// Set on an entity that a peer's record made, or that has stood as a child in a tree of the
  /// peer's, whoever made it. One that lacks it is this process's own, and no peer may offer it as
  /// a root.
  bool zixIsReplica() const noexcept { return isReplica_; }
  void zixIsReplicaIs(bool is) noexcept { isReplica_ = is; }

  /// The id under which the peer on `out` knows this entity. If there is none, this throws: with
  /// `introduce` it tells the peer of the entity first and throws `AttrLogRecordException`, as that
  /// ends the record being written; without, `EntityIdUnavailableException`.
  EntityId entityId(Ptr<NboAttrLog::Out const> const& out, bool introduce) const;

  /// @}
  /// @name For the code that implements a type
  /// @{

  void zixCountChange() noexcept { ++modificationCount_; }

  template <class T>
  T const& zixRead(T const& field) const noexcept {
    ++readCount_;
    return field;
  }

  /// Cuts every uncounted link to this entity, telling nobody: those of its reactors and of its
  /// children. A destructor does this before it lets its members go.
  void zixCutLinks() noexcept;

  /// @}

 protected:
  explicit Entity(Name name) noexcept;
  ~Entity() override;

 private:
  friend class PtrInterface::NotifieeConst;

  /// Ids rise by 128 per base class. These four fill a gap, so that an entity is no larger for
  /// them.
  std::int16_t parentAttrId_ = 0;
  bool isBuiltOnReplicas_ = false;
  bool isArriving_ = false;
  bool isReplica_ = false;
  Name const name_;
  std::uint32_t modificationCount_ = 0;
  mutable std::uint32_t readCount_ = 0;
  WeakPtr parent_;
  Ptr<Anchor> anchor_;
  ListRaw reactors_;
  /// The reactors that are attached but not in the list: their links must be cut too.
  PtrInterface::NotifieeConst* unlisted_ = nullptr;
};

/// The base of the reactor interfaces of all entity types.
class Entity::NotifieeConst : public PtrInterface::NotifieeConst {
 public:
  /// The most derived entity type whose handlers this reactor has.
  std::type_info const* zixFamily() const noexcept { return family_; }

  PtrInterface::NotifieeConst* zixRawReactor() const override { return reactor_; }
  void zixRawReactorIs(PtrInterface::NotifieeConst* reactor) noexcept { reactor_ = reactor; }

 protected:
  NotifieeConst() noexcept : PtrInterface::NotifieeConst(Role::listener) {}

  void zixFamilyIs(std::type_info const& family) noexcept { family_ = &family; }

 private:
  std::type_info const* family_ = nullptr;
  PtrInterface::NotifieeConst* reactor_ = this;
};

}  // namespace Zix
