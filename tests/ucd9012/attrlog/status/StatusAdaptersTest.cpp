// The status adapters as the framework sees them.

#include <ucd9012/attrlog/status/StatusAdapter.h>

#include <gtest/gtest.h>

#include "MirroredStatus.h"

namespace {

using namespace Hardware::Ucd9012;
using namespace Support;
using Tree = MirroredStatus;

template <class X>
Zix::Ptr<typename X::ZixNboAttrLogSa::FlowOut> newFlow(X const& entity, Endpoint const& endpoint,
                                                       Zix::AttributeId start) {
  // Takes the adapter that the mirrored entity already has on this endpoint and asks it for a flow
  // that begins at `start`. The cast gives access to the dirty bits.
  return Zix::ptrCast<typename X::ZixNboAttrLogSa::FlowOut>(
      entity.zixNboAttrLogSa(endpoint.out())->flowOutIs(endpoint.out(), {}, false, start));
}

TEST(StatusAdapters, ANewFlowOwesEveryAttributeFromItsStartOn) {
  // The bit of a collection says the opposite of the others: that nothing is owed.
  struct {
    // Ids map to consecutive bits. In the root's word 258 is bit 1 and a set bit means not owed,
    // so a start of 261 gives 0x0e: 258 to 260 are passed. The controller's second word has 386 at
    // bit 0, so a start of 391 clears the five lowest bits of 0x7ff and leaves 0x7e0. Bit 11 is
    // the collection 397, set only when the start lies behind it.
    Zix::AttributeId start;
    std::uint32_t root, imported, controller, diagnostic;
  } const cases[] = {
      {0, 0x00, 0x6, 0x7ff, 0xe},   {259, 0x02, 0x4, 0x7ff, 0xc}, {261, 0x0e, 0x0, 0x7ff, 0x0},
      {391, 0x1e, 0x0, 0x7e0, 0x0}, {397, 0x1e, 0x0, 0x000, 0x0}, {398, 0x1e, 0x0, 0x800, 0x0},
  };
  Tree const tree;
  for (auto const& each : cases) {
    SCOPED_TRACE(each.start);
    auto const controller = newFlow(*tree.controller, tree.link.a, each.start);
    auto const diagnostic = newFlow(*tree.controller->diagCommandStatus(), tree.link.a, each.start);
    EXPECT_EQ(newFlow(*tree.status, tree.link.a, each.start)->zixDirtyBitSet0().word(), each.root);
    EXPECT_EQ(controller->zixDirtyBitSet0().word(), each.imported);
    EXPECT_EQ(controller->zixDirtyBitSet1().word(), each.controller);
    // At 397 both words are zero and the flow still owes the collection, so testing the words for
    // non-zero would not be enough.
    EXPECT_EQ(controller->hasDirtyAttributes(), each.start <= 397);
    EXPECT_EQ(diagnostic->zixDirtyBitSet0().word(), each.diagnostic);
  }
}

TEST(StatusAdapters, DescriptorsHaveTheParentAnnounceAChildAheadOfItsTurn) {
  struct {
    Zix::Ptr<Zix::Entity> (*make)(Tree&);
    char const* attribute;
    std::uint64_t parent;
    std::int32_t id;
  } const cases[] = {
      {[](Tree& t) -> Zix::Ptr<Zix::Entity> { return t.status->realUcd9012ControllerIs("d"); },
       "realUcd9012Controller", Tree::rootId, 258},
      {[](Tree& t) -> Zix::Ptr<Zix::Entity> { return t.status->realUcd9032ControllerIs("d"); },
       "realUcd9032Controller", Tree::rootId, 259},
      {[](Tree& t) -> Zix::Ptr<Zix::Entity> { return t.status->realPsocControllerIs("d"); },
       "realPsocController", Tree::rootId, 260},
      // These two go through the descriptor of the kind to that of its base.
      {[](Tree& t) -> Zix::Ptr<Zix::Entity> { return t.controller->diagCommandStatusIs("d"); },
       "diagCommandStatus", Tree::controllerId, 386},
      {[](Tree& t) -> Zix::Ptr<Zix::Entity> { return t.controller->diagModeStatusIs("d"); },
       "diagModeStatus", Tree::controllerId, 397},
  };
  for (auto const& [make, attribute, parent, id] : cases) {
    SCOPED_TRACE(attribute);
    // `alwaysDefer` keeps the new child out of the output until the descriptor asks for it, so the
    // one record seen below comes from that call.
    Tree tree(Tree::kinds[2], {.flowControl = FlowControl::alwaysDefer});
    auto const made = make(tree);
    made->parent()->fwkType()->childAttrLogIs(Zix::make<Zix::ZixAttr>(attribute, id), made,
                                              tree.link.a.out());
    EXPECT_EQ(decode(tree.link.a.output()),
              Records{child(parent, id, str("d") + u64(Tree::newId))});
    tree.link.settle();
    EXPECT_EQ(describe(*tree.replica), describe(*tree.status));
  }
}

TEST(StatusAdapters, DescriptorsRefuseWhatNoParentOnTheStreamCanAnnounce) {
  Tree tree;
  auto const elsewhere = statusFactory("elsewhere");
  struct {
    char const* attribute;
    Zix::Ptr<Zix::Entity> child;
  } const cases[] = {
      {"controller", tree.controller},
      {"realPsocController", tree.controller},
      {"realPsocController", nullptr},
      {"realPsocController", Zix::make<PsocControllerStatus>("without a parent")},
      {"realPsocController", elsewhere->realPsocControllerIs("off the stream")},
  };
  // In order: an attribute that refers to a controller and does not create it, a child of another
  // kind, no child, a child with no parent, and one whose parent is not on this stream. The
  // refusals must leave nothing owed.
  for (auto const& each : cases) {
    EXPECT_THROW(Status::_fwkType()->childAttrLogIs(Zix::make<Zix::ZixAttr>(each.attribute, 0),
                                                    each.child, tree.link.a.out()),
                 Zix::RangeException);
  }
  EXPECT_FALSE(tree.link.a.owes());
}

TEST(StatusAdapters, AKindReplacesAnAdapterOfItsBaseAndKeepsItsOwn) {
  Endpoint const endpoint(Side::first);
  auto const psoc = Zix::make<PsocControllerStatus>("c");
  // Puts an adapter made by the base type on the entity first; it is the one that the next call
  // has to replace.
  ControllerStatus::_fwkType()
      ->newStreamAdapter({}, *psoc, 1, endpoint.out(), nullptr)
      ->zixOnInit();

  Zix::Ptr<Zix::StreamAdapter> const own = psoc->zixNboAttrLogSaIs({}, 1, endpoint.out(), nullptr);
  EXPECT_TRUE(Zix::ptrCast<PsocControllerStatus::ZixNboAttrLogSa>(own));
  // A second request returns the same adapter, and the single reactor shows that the base adapter
  // is no longer attached.
  EXPECT_EQ(psoc->zixNboAttrLogSaIs({}, 1, endpoint.out(), nullptr).get(), own.get());
  EXPECT_EQ(psoc->reactors().size(), 1U);
  EXPECT_EQ(endpoint.entityCount(), 0U);
}

}  // namespace
