#include <zix/core/Dir.h>
#include <zix/core/Strep.h>
#include <zix/types/EntityPath.h>
#include <zix/types/GenericIf.h>

#include <algorithm>
#include <string_view>

namespace Zix {
namespace {

/// Takes the segment behind the slash with which `path` begins.
Name nextSegment(std::string_view& path) {
  std::size_t const end = std::min(path.find('/', 1), path.size());
  Name segment = unescapePathSegment(path.substr(1, end - 1));
  path.remove_prefix(end);
  return segment;
}

Ptr<GenericIf> keyFor(ZixType const& type, Name const& text) {
  if (&type == Name::_fwkType()) return genericValue(text);
  try {
    return type.genericIf(text, true);
  } catch (RangeException const&) {
    return nullptr;
  }
}

Ptr<Entity> childOf(Entity& parent, Name const& attributeName, Name const& key) {
  Ptr<ZixAttr> const attribute = parent.fwkType()->attrScope()->attr(attributeName);
  if (!attribute || !attribute->isInstantiating()) return nullptr;
  Ptr<GenericIf> index;
  if (attribute->isCollection()) {
    index = keyFor(*attribute->keyType(), key);
    if (!index) return nullptr;
  }
  Ptr<GenericIf> const found =
      ZixType::genericIf(&parent, true)
          ->attributeOp({attribute->id(), GenericIf::AttributeOp::opGet}, index, nullptr);
  Ptr<Entity> const child = found ? found->as<Ptr<Entity>>() : nullptr;
  return child && child->keyText() == key ? child : nullptr;
}

[[noreturn]] void cannotConvert(Entity const& entity, ZixType const& type) {
  throwRangeException("cannot convert " + valueToStrepOfRawPtr(&entity) + ", a " +
                      entity.fwkType()->fullName() + ", to " + type.fullName());
}

}  // namespace

Ptr<Entity> sequenceToValueOfPtr(String8::IteratorConst& position,
                                 String8::IteratorConst const& end) {
  auto const text = readValue<String8>(position, end);
  std::string_view path = text.view();
  Ptr<Entity> entity = path.starts_with('/') ? Dir::root() : nullptr;
  while (entity && !path.empty()) {
    Name const segment = nextSegment(path);
    if (Ptr<Dir> const dir = ptrCast<Dir>(entity)) {
      entity = memberValue<Entity>(dir->entry(segment).get());
    } else {
      entity = path.empty() ? nullptr : childOf(*entity, segment, nextSegment(path));
    }
  }
  return entity;
}

Ptr<Entity> strepToEntity(String8 const& text, ZixType const& type) {
  auto entity = strepToValue<Ptr<Entity>, sequenceToValueOfPtr>(text);
  if (entity && !entity->fwkType()->derivesFrom(&type)) cannotConvert(*entity, type);
  return entity;
}

}  // namespace Zix
