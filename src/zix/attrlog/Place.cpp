#include <zix/attrlog/Place.h>
#include <zix/types/ZixType.h>

#include <optional>
#include <string_view>

namespace Zix::NboAttrLog {
namespace {

// The digest is FNV-1a.
constexpr Place nowhere{0xcbf29ce484222325};

Place operator/(Place place, String8 const& step) {
  auto digest = static_cast<std::uint64_t>(place);
  for (char const byte : std::string_view(step.c_str(), step.size() + 1)) {
    digest = (digest ^ static_cast<unsigned char>(byte)) * 0x100000001b3;
  }
  return Place{digest};
}

/// The place of a member of a tree. It is worked out on demand, as most members hold nothing.
struct Member {
  Place place() {
    if (known) return *known;
    Place const above =
        parent ? parent->place() / parent->entity.attributeString(entity.parentAttrId())
               : nowhere / entity.fwkType()->fullName();
    return known.emplace(above / entity.keyText());
  }

  Entity const& entity;
  Member* parent = nullptr;
  std::optional<Place> known{};
};

// Both recursions are only as deep as the types nest.

void visitArgument(Place above, Entity const& holder, Entity& argument, PlaceVisitor const& visit) {
  Place const place = above / argument.fwkType()->fullName() / argument.name();
  visit(place, holder, argument);
  argument.fwkType()->forEachArgument(
      argument, [&](Entity& inner) { visitArgument(place, argument, inner, visit); });
}

void visitTree(Member top, PlaceVisitor const& visit) {
  ZixType const& type = *top.entity.fwkType();
  type.forEachArgument(top.entity, [&](Entity& argument) {
    visitArgument(top.place(), top.entity, argument, visit);
  });
  type.forEachChild(top.entity, [&](Entity const& child) { visitTree({child, &top}, visit); });
}

}  // namespace

void forEachPlace(Entity const& root, PlaceVisitor const& visit) { visitTree({root}, visit); }

}  // namespace Zix::NboAttrLog
