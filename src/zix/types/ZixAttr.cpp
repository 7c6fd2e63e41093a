#include <zix/types/ZixAttr.h>
#include <zix/types/ZixType.h>

#include <utility>

namespace Zix {

ZixAttr::ZixAttr(Name name, AttributeId id, ZixType* type)
    : name_(std::move(name)), id_(id), type_(type) {}

Ptr<ZixAttr> ZixAttr::inheritedBy(ZixType& derived) const {
  Ptr<ZixAttr> copy = derived.attrScope()->attrIs(name_, type_, nullptr, {}, id_);
  copy->traits_ = traits_;
  return copy;
}

Ptr<ZixAttr> ZixAttr::attr(Name const& name) const {
  auto const found = members_.find(name);
  return found != members_.end() ? found->second : nullptr;
}

Ptr<ZixAttr> ZixAttr::attrDel(Name const& name) {
  auto const removed = members_.extract(name);
  return removed ? removed.mapped() : nullptr;
}

Ptr<ZixAttr> ZixAttr::attrIs(Name const& name, Ptr<ZixType> const& type, ZixAttr* keyAttr,
                             AttrFlags const& flags, AttributeId id) {
  Ptr<ZixAttr> member = make<ZixAttr>(name, id, type.get());
  member->traits_.flags = flags;
  member->traits_.keyAttr = keyAttr;
  members_.insert_or_assign(name, member);
  return member;
}

}  // namespace Zix
