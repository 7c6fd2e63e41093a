#include <zix/attrlog/Demuxer.h>
#include <zix/attrlog/Holders.h>
#include <zix/core/Strep.h>
#include <zix/types/ZixType.h>

#include <utility>

namespace Zix::NboAttrLog {
namespace {

/// Both recursions are only as deep as the types nest.
void forEachArgument(Entity const& holder, ZixType::Visitor const& visit) {
  holder.fwkType()->forEachArgument(holder, [&](Entity& argument) {
    visit(argument);
    forEachArgument(argument, visit);
  });
}

void forEachMember(Entity const& top, std::function<void(Entity const&)> const& visit) {
  visit(top);
  top.fwkType()->forEachChild(top, [&](Entity& child) { forEachMember(child, visit); });
}

}  // namespace

String8 holderPath(Entity const& root, Entity const& entity) {
  String8 key = escapePathSegment(entity.keyText()) + "/";
  if (&entity == &root) return key;
  Ptr<Entity> const parent = entity.parent();
  return holderPath(root, *parent) + parent->attributeString(entity.parentAttrId()) + "/" + key;
}

void forEachHolding(Entity const& root,
                    std::function<void(String8 const& holder, Entity& argument)> const& visit) {
  forEachMember(root, [&](Entity const& holder) {
    forEachArgument(holder, [&](Entity& argument) { visit(holderPath(root, holder), argument); });
  });
}

void markOriginals(StreamAdapter const& holder) {
  forEachArgument(*holder.zixNotifierEntity(), [&holder](Entity& argument) {
    Ptr<StreamAdapter> const adapter = argument.zixNboAttrLogSa(holder.nboAttrLogOut());
    bool const isOwn = adapter && !holder.streamDemuxer()->isPeersId(adapter->entityId()) &&
                       adapter->channelPhase() == MsgChannel::Phase::own;
    // One that stands alone and cannot change loses nothing by serving as its own copy.
    if (isOwn && (argument.parent() || argument.fwkType()->canChange()))
      argument.zixIsOriginalIs(true);
  });
}

void Holders::search(Entity const& root) {
  forEachHolding(root, [&](String8 const& holder, Entity& argument) {
    constexpr std::size_t room = Limits::maxRecordSize - headerSize - sizeof(EntityId);
    Held& held = held_[&argument];
    std::size_t const bytes = held.bytes + sizeof(std::uint16_t) + holder.size();
    held.argument = &argument;
    if (bytes > room) return;
    held.holders.push_back(holder);
    held.bytes = bytes;
  });
}

std::vector<String8> Holders::take(Entity const& argument) {
  for (Ptr<Entity> const& root : std::exchange(unsearched_, {})) {
    if (root == &argument) {
      rootIs(root);
    } else {
      search(*root);
    }
  }
  auto node = held_.extract(&argument);
  return node ? std::move(node.mapped().holders) : std::vector<String8>();
}

void Holders::clear() noexcept {
  // Empty first, release afterwards: the entities' listeners may call back.
  auto const roots = std::exchange(unsearched_, {});
  auto const held = std::exchange(held_, {});
}

}  // namespace Zix::NboAttrLog
