#pragma once

#include <zix/core/Entity.h>
#include <zix/core/Ptr.h>
#include <zix/core/String8.h>
#include <zix/types/ZixAttr.h>

#include <functional>
#include <vector>

namespace Zix {

class Dir;
class GenericIf;
namespace NboAttrLog {
class In;
}

/// Describes a type, and makes things of it for callers that do not know its class. Descriptors
/// live as long as the process and are compared by identity. A factory that does not apply to the
/// type throws `RangeException`.
class ZixType : public PtrInterface {
 public:
  /// The descriptor bound to a full name such as "Zix::Entity", or null.
  static ZixType* typeNode(Name const& fullName);
  static void typeNodeIs(ZixType const* type, Name const& fullName);

  Name const& name() const noexcept { return name_; }
  Name const& fullName() const noexcept { return fullName_; }
  /// `scope` is what stands before the name, as in "Hardware::".
  void scopeIs(String8 const& scope) { fullName_ = scope + name_; }

  ZixType* base() const noexcept { return base_; }
  /// Whether this is `other` or a type derived from it.
  bool derivesFrom(ZixType const* other) const noexcept;
  std::vector<Ptr<ZixType>> const& derivedTypeQ() const noexcept { return derivedTypes_; }
  void derivedTypeQEnq(Ptr<ZixType> const& derived) { derivedTypes_.push_back(derived); }

  /// @name Schema
  /// Filled in by registration, and so empty if introspection was off when the type was loaded.
  /// @{
  unsigned size() const noexcept { return size_; }
  void sizeIs(unsigned size) noexcept { size_ = size; }
  bool isValue() const noexcept { return isValue_; }
  void isValueIs(bool value) noexcept { isValue_ = value; }
  bool isEnumType() const noexcept { return isEnumType_; }
  /// An enumeration has the attribute "value" in its scope.
  void isEnumTypeIs(bool enumeration);
  bool isEntity() const noexcept { return isEntity_; }
  void isEntityIs(bool entity) noexcept { isEntity_ = entity; }
  bool hasGenericIfSupport() const noexcept { return hasGenericIfSupport_; }
  void hasGenericIfSupportIs(bool support) noexcept { hasGenericIfSupport_ = support; }

  std::vector<Name> const& constructorArgNameQ() const noexcept { return argumentNames_; }
  void constructorArgNameQEnq(Name const& name) { argumentNames_.push_back(name); }
  std::vector<Name> const& constructorArgTypeQ() const noexcept { return argumentTypes_; }
  void constructorArgTypeQEnq(Name const& name) { argumentTypes_.push_back(name); }

  /// The attributes in the order of their declaration, the inherited ones first. One that a
  /// derived type declares again stands here twice; the scope holds the later one.
  std::vector<Ptr<ZixAttr>> const& attributeQ() const noexcept { return attributes_; }
  void attributeQEnq(Ptr<ZixAttr> const& attribute) { attributes_.push_back(attribute); }
  ZixAttr* attrScope() const noexcept { return scope_.get(); }
  ZixAttr* valAttr() const noexcept { return valAttr_; }
  void valAttrIs(ZixAttr* attribute) noexcept { valAttr_ = attribute; }

  /// @}
  /// @name Entities
  /// @{

  /// A new root. It is entered in no directory.
  virtual Ptr<Entity> newEntity(Name const& name, Dir* dir) const;

  /// A new entity without a parent, from the constructor arguments that `in` holds.
  virtual Ptr<Entity> newEntity(Ptr<NboAttrLog::In> const& in, Zix_BitSet flags, unsigned number,
                                PtrInterface* entry) const;

  /// Whether two entities of this type agree in every constructor argument that cannot change.
  virtual bool builtAlike(Entity const& a, Entity const& b) const;

  /// Whether `parent`, an entity of this type, has stored `child`. One that was made for a single
  /// attribute has its parent link before that.
  virtual bool holdsChild(Entity const& /*parent*/, Entity const& /*child*/) const { return false; }

  /// Takes `child` out of `parent`, an entity of this type, through the parent's own mutator, so
  /// that every listener hears of it. Does nothing if the parent does not hold it.
  virtual void childDel(Entity& /*parent*/, Entity const& /*child*/) const {}

  /// For an entity of this type: its children, and the entities that it was built on.
  using Visitor = std::function<void(Entity&)>;
  virtual void forEachChild(Entity const& /*entity*/, Visitor const& /*visit*/) const {}
  virtual void forEachArgument(Entity const& /*entity*/, Visitor const& /*visit*/) const {}

  /// Whether an entity of this type has any attribute that can change.
  virtual bool canChange() const noexcept { return false; }

  /// @}
  /// @name Attribute log
  /// @{

  virtual bool hasAttrLogSupport() const noexcept { return false; }

  virtual Ptr<StreamAdapter> newStreamAdapter(Zix_BitSet flags, Entity& entity, unsigned number,
                                              Ptr<NboAttrLog::Out> const& out,
                                              PtrInterface* entry) const;

  /// Has the adapter on `out` of the child's parent announce `child`, which `attr` holds. A type
  /// that does not declare `attr` asks its base.
  virtual void childAttrLogIs(Ptr<ZixAttr const> const& attr, Ptr<PtrInterface> const& child,
                              Ptr<NboAttrLog::Out> const& out) const;

  /// @}
  /// @name Generic interfaces
  /// @{

  /// Over a copy of the value of this type at `value`; null gives the default value.
  virtual Ptr<GenericIf> genericIf(void const* value, bool isConst) const;

  /// Over a new value or root, made from a `GenericIf::List`. The result is never const.
  virtual Ptr<GenericIf> genericIf(GenericIf const* arguments, bool isConst) const;

  /// Over the value of that text form, or over the entity at that path.
  virtual Ptr<GenericIf> genericIf(String8 const& text, bool isConst) const;
  /// Keeps a literal from being taken for the address of a value.
  Ptr<GenericIf> genericIf(char const* text, bool isConst) const;

  /// This type's interface over `object`; it has no entity if that is null or of another type.
  virtual Ptr<GenericIf> genericIf_(PtrInterface* object, bool isConst) const;

  /// The interface of the object's own type, or null for null.
  static Ptr<GenericIf> genericIf(PtrInterface* object, bool isConst);

  /// @}

 protected:
  ZixType(Name const& name, ZixType* base);
  ~ZixType() override;

 private:
  [[noreturn]] void refuse(char const* what) const;

  Name const name_;
  Name fullName_;
  ZixType* const base_;
  Ptr<ZixAttr> const scope_;
  ZixAttr* valAttr_ = nullptr;
  unsigned size_ = 0;
  bool isValue_ = false;
  bool isEnumType_ = false;
  bool isEntity_ = false;
  bool hasGenericIfSupport_ = false;
  std::vector<Name> argumentNames_;
  std::vector<Name> argumentTypes_;
  std::vector<Ptr<ZixAttr>> attributes_;
  std::vector<Ptr<ZixType>> derivedTypes_;
};

/// The parent that holds `entity` as a child, or null: for a root, for a child that was removed,
/// and for an entity that a directory holds, as a directory is no part of a tree.
Ptr<Entity> treeParentOf(Entity const& entity);

/// The top of the tree in which `entity` stands: `entity` itself unless it has a tree parent.
Entity const& treeTopOf(Entity const& entity);

}  // namespace Zix
