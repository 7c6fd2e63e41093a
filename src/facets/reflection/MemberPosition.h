#pragma once

#include <facets/reflection/Conversion.h>
#include <zix/core/MapEntry.h>

#include <memory>

namespace Facet {

/// Keeps an entity alive. Unlike a `Ptr`, it is cut loose from one whose destructor was already
/// running when it was taken: it is a reactor that never registers.
class EntityHold final : public Zix::PtrInterface::NotifieeConst {
 public:
  explicit EntityHold(Zix::Entity const* entity) : NotifieeConst(Role::other) { attach(entity); }
  EntityHold(EntityHold const& other) : EntityHold(other.zixNotifierEntity()) {}
};

/// Where a generic iterator stands in the collection of row `A`. It calls no accessor.
template <class A>
class MemberPosition final : public GenericIf::Position {
  using Iterator = typename A::Field::Iterator;

 public:
  explicit MemberPosition(typename A::Owner const& owner)
      : hold_(&owner), at_(A::field(owner).begin()) {}

  /// At the end if no member has that key.
  MemberPosition(typename A::Owner const& owner, typename A::Key const& key)
      : hold_(&owner), at_(A::field(owner), A::field(owner).find(key)) {}

  bool atMember() const override { return hold_.zixNotifierEntity() && at_; }
  Generic member(bool isConst) const override {
    return genericValue(Zix::memberValue<typename A::Element>(&*at_), isConst);
  }
  Zix::Ptr<GenericIf const> key() const override { return genericValue(at_.key(), true); }
  void advance() override { ++at_; }
  std::unique_ptr<Position> clone() const override {
    return std::make_unique<MemberPosition>(*this);
  }

 private:
  /// The interface that made the iterator may move to another entity.
  EntityHold hold_;
  Iterator at_;
};

}  // namespace Facet
