#pragma once

#include <zix/core/AttributeId.h>
#include <zix/core/Ptr.h>
#include <zix/core/String8.h>

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace Zix {

class ZixType;

/// Describes one attribute of a type. One more per type is its scope, which holds the others by
/// name.
class ZixAttr : public PtrInterface {
 public:
  struct AttrFlags {
    /// Bits of the first word.
    static constexpr std::uint32_t writable = 0x2;
    static constexpr std::uint32_t keyed = 0x1000000;
    static constexpr std::uint32_t ofEntity = 0x8000000;
    /// Bit of the second word.
    static constexpr std::uint32_t instantiating = 0x10000000;

    std::uint32_t first = 0;
    std::uint32_t second = 0;

    bool operator==(AttrFlags const&) const = default;
  };
  using ZixAttrIntrospectionFlags = std::uint32_t;

  ZixAttr(Name name, AttributeId id, ZixType* type = nullptr);

  Name const& name() const noexcept { return name_; }
  AttributeId id() const noexcept { return id_; }
  /// The type of the value, the child, the target or the members.
  ZixType* type() const noexcept { return type_; }

  AttrFlags const& flags() const noexcept { return traits_.flags; }
  bool isWritable() const noexcept { return (flags().first & AttrFlags::writable) != 0; }
  bool isCollection() const noexcept { return (flags().first & AttrFlags::keyed) != 0; }
  /// Whether the entities that it holds are children, made from constructor arguments.
  bool isInstantiating() const noexcept { return (flags().second & AttrFlags::instantiating) != 0; }

  ZixAttrIntrospectionFlags introspectionFlags() const noexcept { return traits_.introspection; }
  void introspectionFlagsIs(ZixAttrIntrospectionFlags flags) { traits_.introspection = flags; }

  /// Null unless this is a collection.
  ZixType* keyType() const noexcept { return traits_.keyType; }
  void keyTypeIs(ZixType* type) noexcept { traits_.keyType = type; }

  /// The attribute of a member that is its key, in a collection of entities.
  Name const& keyAttrName() const noexcept { return traits_.keyAttrName; }
  void keyAttrNameIs(Name const& name) noexcept { traits_.keyAttrName = name; }
  /// The attribute of that name in the scope that declares the collection, if there is one.
  ZixAttr* keyAttr() const noexcept { return traits_.keyAttr; }

  /// What a child is made from, in order.
  std::vector<Name> const& constructorArgNameQ() const noexcept { return traits_.argumentNames; }
  void constructorArgNameQEnq(Name const& name) { traits_.argumentNames.push_back(name); }
  std::vector<Name> const& constructorArgTypeQ() const noexcept { return traits_.argumentTypes; }
  void constructorArgTypeQEnq(Name const& name) { traits_.argumentTypes.push_back(name); }

  /// For a collection of children: whether a new child of a taken key replaces the old one.
  std::optional<bool> replacesMembers() const noexcept { return traits_.replacesMembers; }
  void replacesMembersIs(bool replaces) noexcept { traits_.replacesMembers = replaces; }

  /// How entities are held: 2 for a single child, 0x22 for a collection.
  int containerCode() const noexcept { return traits_.containerCode; }
  void containerCodeIs(int code) noexcept { traits_.containerCode = code; }

  /// A copy of this attribute, entered in the scope of a type that inherits it.
  Ptr<ZixAttr> inheritedBy(ZixType& derived) const;

  /// @name As a scope
  /// @{
  Ptr<ZixAttr> attr(Name const& name) const;
  Ptr<ZixAttr> attrDel(Name const& name);
  /// Makes an attribute, which hides any other of that name.
  Ptr<ZixAttr> attrIs(Name const& name, Ptr<ZixType> const& type, ZixAttr* keyAttr,
                      AttrFlags const& flags, AttributeId id);
  /// @}

 private:
  struct Traits {
    AttrFlags flags;
    ZixAttrIntrospectionFlags introspection = 0;
    ZixType* keyType = nullptr;
    ZixAttr* keyAttr = nullptr;
    Name keyAttrName;
    std::vector<Name> argumentNames;
    std::vector<Name> argumentTypes;
    std::optional<bool> replacesMembers;
    int containerCode = 0;
  };

  Name const name_;
  AttributeId const id_;
  ZixType* const type_;
  Traits traits_;
  std::map<Name, Ptr<ZixAttr>> members_;
};

}  // namespace Zix
