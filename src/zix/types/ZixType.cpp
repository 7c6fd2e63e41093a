#include <zix/core/Strep.h>
#include <zix/types/GenericIf.h>
#include <zix/types/ZixType.h>

#include <map>

namespace Zix {
namespace {

/// Never destroyed: descriptors are asked for until the process ends.
std::map<Name, ZixType*>& boundTypes() {
  static auto* const types = new std::map<Name, ZixType*>;
  return *types;
}

}  // namespace

ZixType::ZixType(Name const& name, ZixType* base)
    : name_(name), fullName_(name), base_(base), scope_(make<ZixAttr>(name, 0, this)) {}

ZixType::~ZixType() = default;

ZixType* ZixType::typeNode(Name const& fullName) {
  auto const found = boundTypes().find(fullName);
  return found != boundTypes().end() ? found->second : nullptr;
}

void ZixType::typeNodeIs(ZixType const* type, Name const& fullName) {
  auto* const bound = const_cast<ZixType*>(type);
  bound->fullName_ = fullName;
  boundTypes().insert_or_assign(fullName, bound);
}

bool ZixType::derivesFrom(ZixType const* other) const noexcept {
  for (ZixType const* type = this; type; type = type->base_) {
    if (type == other) return true;
  }
  return false;
}

void ZixType::isEnumTypeIs(bool enumeration) {
  isEnumType_ = enumeration;
  if (enumeration) scope_->attrIs("value", this, nullptr, {}, enumValueAttrId);
}

void ZixType::refuse(char const* what) const { throwRangeException(fullName_ + " " + what); }

Ptr<Entity> ZixType::newEntity(Name const& /*name*/, Dir* /*dir*/) const {
  refuse("is not a root that can be made from a name");
}

Ptr<Entity> ZixType::newEntity(Ptr<NboAttrLog::In> const& /*in*/, Zix_BitSet /*flags*/,
                               unsigned /*number*/, PtrInterface* /*entry*/) const {
  refuse("is not an entity that can be made from a stream");
}

bool ZixType::builtAlike(Entity const& a, Entity const& b) const { return a.name() == b.name(); }

Ptr<StreamAdapter> ZixType::newStreamAdapter(Zix_BitSet /*flags*/, Entity& /*entity*/,
                                             unsigned /*number*/,
                                             Ptr<NboAttrLog::Out> const& /*out*/,
                                             PtrInterface* /*entry*/) const {
  refuse("has no attribute log");
}

void ZixType::childAttrLogIs(Ptr<ZixAttr const> const& attr, Ptr<PtrInterface> const& child,
                             Ptr<NboAttrLog::Out> const& out) const {
  ValidPtr<ZixAttr const> const named = attr;
  if (!base_)
    throwRangeException("no attribute " + valueToStrep(named->name()) + " holds children");
  base_->childAttrLogIs(attr, child, out);
}

Ptr<GenericIf> ZixType::genericIf(void const* /*value*/, bool /*isConst*/) const {
  refuse("is not a value type");
}

Ptr<GenericIf> ZixType::genericIf(GenericIf const* /*arguments*/, bool /*isConst*/) const {
  refuse("cannot be made from a list of arguments");
}

Ptr<GenericIf> ZixType::genericIf(String8 const& /*text*/, bool /*isConst*/) const {
  refuse("cannot be read from a text");
}

Ptr<GenericIf> ZixType::genericIf(char const* text, bool isConst) const {
  return genericIf(String8(text), isConst);
}

Ptr<GenericIf> ZixType::genericIf_(PtrInterface* /*object*/, bool /*isConst*/) const {
  refuse("is not an entity type");
}

Ptr<GenericIf> ZixType::genericIf(PtrInterface* object, bool isConst) {
  return object ? object->fwkType()->genericIf_(object, isConst) : nullptr;
}

Ptr<Entity> treeParentOf(Entity const& entity) {
  Ptr<Entity> parent = entity.parent();
  return parent && parent->fwkType()->holdsChild(*parent, entity) ? parent : nullptr;
}

Entity const& treeTopOf(Entity const& entity) {
  Entity const* top = &entity;
  while (Ptr<Entity> const above = treeParentOf(*top)) top = above.get();
  return *top;
}

}  // namespace Zix
