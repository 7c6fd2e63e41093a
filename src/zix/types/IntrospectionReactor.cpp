#include <zix/types/IntrospectionReactor.h>

namespace Zix {

Ptr<IntrospectionReactor> IntrospectionReactor::global() {
  static IntrospectionReactor* const reactor = [] {
    auto* const created = new IntrospectionReactor;
    created->referencesLeak();
    return created;
  }();
  return reactor;
}

void IntrospectionReactor::handleNameSpace(char const* name) { scopes_.emplace_back(name); }

void IntrospectionReactor::handleType(Ptr<ZixType const> const& type,
                                      Ptr<ZixType const> const& base) {
  if (base != type->base()) throwInternalException(type->name() + " has another base");
  String8 scope;
  for (String8 const& outer : scopes_) scope = scope + outer + "::";
  types_.emplace_back(const_cast<ZixType*>(type.get()))->scopeIs(scope);
  scopes_.push_back(type->name());
}

void IntrospectionReactor::handleScopeExit() {
  if (scopes_.empty()) throwInternalException("no scope is open");
  scopes_.pop_back();
}

Ptr<ZixAttr> IntrospectionReactor::defNoninstantiatingAttr(
    Ptr<ZixType> const& owner, Name const& name, Ptr<ZixType> const& type,
    Ptr<ZixType> const& keyType, ZixAttr::AttrFlags const& flags,
    ZixAttr::ZixAttrIntrospectionFlags introspectionFlags, AttributeId id) {
  Ptr<ZixAttr> attribute = owner->attrScope()->attrIs(name, type, nullptr, flags, id);
  attribute->keyTypeIs(keyType.get());
  attribute->introspectionFlagsIs(introspectionFlags);
  owner->attributeQEnq(attribute);
  return attribute;
}

void IntrospectionReactor::handleAttr(Ptr<ZixAttr> const& attribute) {
  if (types_.empty() || types_.back()->attrScope()->attr(attribute->name()) != attribute) {
    throwInternalException(attribute->name() + " is not an attribute of the open type");
  }
  scopes_.push_back(attribute->name());
}

void forcePointerAccessH(void const* memberPointer) { asm volatile("" : : "r"(memberPointer)); }

}  // namespace Zix
