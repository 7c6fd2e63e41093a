// The records of the status tree, held against literal values in both directions.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "MirroredStatus.h"

namespace {

using namespace Hardware::Ucd9012;
using namespace Support;
using Tree = MirroredStatus;

constexpr std::uint64_t root = Tree::rootId;
constexpr std::uint64_t controller = Tree::controllerId;
constexpr std::uint64_t command = Tree::commandId;

// `make` is a plain function pointer, so a row's lambda cannot capture anything and must reach
// whatever it changes through the tree it is given.
struct Change {
  void (*make)(Tree&);
  Record record;
};

/// The source writes the record; and the record, whoever wrote it, makes the change without echo.
void expectRecordBothWays(Change const& change, Tree::MakeController kind) {
  SCOPED_TRACE(change.record);
  // Each change gets a tree of its own. That keeps the ids in the rows literal, and no row sees
  // what an earlier one has done.
  Tree tree(kind);
  change.make(tree);
  // The whole list is compared, so a second record for the same change fails as much as a wrong
  // one.
  EXPECT_EQ(tree.sent(), Records{change.record});

  // The replica has received nothing yet and must differ from the source. Without this, a change
  // that `describe` does not show would pass the comparison below even if the record were ignored.
  ASSERT_NE(describe(*tree.replica), describe(*tree.status));
  // The expected record is encoded here instead of passing on the source's bytes, so reading is
  // tested against the literal even where writing went wrong.
  tree.link.b.receive(encode({change.record}));
  EXPECT_EQ(describe(*tree.replica), describe(*tree.status));
  // Applying a record changes the replica through its model, which could be taken for a local
  // change. Nothing may be queued to go back to the source.
  EXPECT_FALSE(tree.link.b.owes());
}

TEST(StatusRecords, EachChangeOfAControllerOfAnyKindIsOneRecord) {
  // A negative attribute id deletes: -386 has an empty body because there is a single child, while
  // -397 names the member of a collection. A new child is announced by its name and the id it will
  // have. The temperature travels as the bits of a double: -41.5 is -1.296875 times 2 to the 5th,
  // so the exponent field is 1023 + 5 = 0x404, with the sign bit 0xc04, and the fraction 0.296875
  // is 0x4c / 256, giving 0xc044c followed by zeros.
  Change const changes[] = {
      {[](Tree& t) { t.controller->controllerStateIs(ControllerStatus::stateFailed); },
       open(controller, 258, u32(3))},
      {[](Tree& t) { t.controller->controllerVersionIs("1.2"); },
       open(controller, 259, piece("1.2"))},
      {[](Tree& t) { t.controller->diagCommandStatusIs("next"); },
       child(controller, 386, str("next") + u64(Tree::newId))},
      {[](Tree& t) { t.controller->diagCommandStatusDel(); }, sized(controller, -386, "")},
      {[](Tree& t) { t.controller->operationalModeIs(diagMode); }, open(controller, 387, u32(1))},
      {[](Tree& t) { t.controller->temperatureIs(-41.5); },
       open(controller, 388, u64(0xc044c00000000000))},
      {[](Tree& t) { t.controller->generationIdReadVoltageIs(0xfedcba98); },
       sized(controller, 389, u32(0xfedcba98))},
      {[](Tree& t) { t.controller->generationIdTemperatureIs(12); },
       sized(controller, 390, u32(12))},
      {[](Tree& t) { t.controller->resetDescriptionIs("cold"); },
       open(controller, 391, piece("cold"))},
      {[](Tree& t) { t.controller->firmwareMfrDateIs("May"); },
       open(controller, 392, piece("May"))},
      {[](Tree& t) { t.controller->firmwareVersionIs("2.3"); },
       open(controller, 393, piece("2.3"))},
      {[](Tree& t) { t.controller->hwReadyIs(true); }, sized(controller, 394, u8(1))},
      {[](Tree& t) { t.controller->reloadDueToKernelPanicIs(eepromReloadCauseOther); },
       open(controller, 395, u32(2))},
      {[](Tree& t) { t.controller->kernelPanicEepromClearedIs(true); },
       sized(controller, 396, u8(1))},
      {[](Tree& t) { t.controller->diagModeStatusIs("more"); },
       child(controller, 397, str("more") + u64(Tree::newId))},
      {[](Tree& t) { t.controller->diagModeStatusDel("mode"); },
       open(controller, -397, str("mode"))},
  };
  // The kinds share these attributes by inheritance, so ids and bodies must be the same whichever
  // class the controller has.
  for (auto const kind : Tree::kinds) {
    for (Change const& change : changes) expectRecordBothWays(change, kind);
  }
}

TEST(StatusRecords, EachChangeOfADiagnosticIsOneRecord) {
  // Attribute ids count within a type: 258 is the state in a controller and the result in a
  // diagnostic. Only together with the entity id in front do they say what has changed.
  Change const changes[] = {
      {[](Tree& t) { t.controller->diagCommandStatus()->resultIs(failure); },
       open(command, 258, u32(1))},
      {[](Tree& t) { t.controller->diagCommandStatus()->dataIs("0.9 V"); },
       open(command, 259, piece("0.9 V"))},
      {[](Tree& t) { t.controller->diagModeStatus("mode")->epochIs(4); },
       sized(Tree::modeId, 260, u32(4))},
  };
  // The records are addressed to the diagnostics and not to the controller that holds them, so one
  // kind of controller is enough.
  for (Change const& change : changes) expectRecordBothWays(change, Tree::kinds[0]);
}

TEST(StatusRecords, EachChangeOfTheRootIsOneRecord) {
  // The three creations have the same body, a name and an id. Only the attribute id, 258, 259 or
  // 260, tells the receiver which class to make.
  std::string const announcement = str("d") + u64(Tree::newId);
  Change const changes[] = {
      {[](Tree& t) { t.status->realUcd9012ControllerIs("d"); }, child(root, 258, announcement)},
      {[](Tree& t) { t.status->realUcd9032ControllerIs("d"); }, child(root, 259, announcement)},
      {[](Tree& t) { t.status->realPsocControllerIs("d"); }, child(root, 260, announcement)},
      {[](Tree& t) { t.status->controllerDel("c"); }, open(root, -261, str("c"))},
  };
  // Deleting from 261 removes a reference only. The controller "c" stays in the collection that
  // owns it.
  for (Change const& change : changes) expectRecordBothWays(change, Tree::kinds[0]);

  // An owner is deleted from the collection of its own class, so each of these three rows needs a
  // tree whose "c" is of the matching kind. In another tree there would be no member to delete and
  // no record.
  expectRecordBothWays(
      {[](Tree& t) { t.status->realUcd9012ControllerDel("c"); }, open(root, -258, str("c"))},
      Tree::kinds[0]);
  expectRecordBothWays(
      {[](Tree& t) { t.status->realUcd9032ControllerDel("c"); }, open(root, -259, str("c"))},
      Tree::kinds[1]);
  expectRecordBothWays(
      {[](Tree& t) { t.status->realPsocControllerDel("c"); }, open(root, -260, str("c"))},
      Tree::kinds[2]);
}

TEST(StatusRecords, AReferenceIsRetargetedByTheIdOfANamesake) {
  Tree tree;
  // The tree has a "c" already. The new controller has the same name but another class, so it goes
  // into another owning collection, and the one entry "c" among the references changes its target.
  tree.status->controllerIs(tree.status->realPsocControllerIs("c"));
  // The order matters: the reference carries nothing but an id, which the receiver can resolve
  // only after the child with that id has been announced.
  Records const records = {child(root, 260, str("c") + u64(Tree::newId)),
                           open(root, 261, u64(Tree::newId))};
  EXPECT_EQ(tree.sent(), records);

  tree.link.b.receive(encode(records));
  ASSERT_TRUE(tree.replica->controller("c"));
  // Identity is compared, since the former target is also called "c" and a check by name could not
  // tell the two apart.
  EXPECT_EQ(tree.replica->controller("c").get(), tree.replica->realPsocController("c").get());
}

TEST(StatusRecords, AnOfferedTreeGoesOutLevelByLevelInOrderOfId) {
  auto const status = statusFactory("status");
  auto const psoc = status->realPsocControllerIs("c");
  // All of this is set before the offer, so it must appear as part of the initial state and not as
  // later changes.
  psoc->diagModeStatusIs("mode")->epochIs(4);
  status->controllerIs(psoc);
  Endpoint endpoint(Side::first);
  endpoint.offer(status, Access::readOnly);

  // The root has id 3, its controller 7 and the diagnostic 11. A parent's level only announces a
  // child, and the child's attributes follow in a level of its own. Collections stand between
  // markers even when empty, as 258 and 259 do here, while an absent single child is sent as a
  // deletion, -386. Defaults are sent too, such as the temperature of minus infinity. `complete`
  // comes after the deepest level.
  Records const expected = {
      orphan({"Hardware::Ucd9012::Status"}, str("status"), 3),
      offer(3, false),

      beginMarker(3, 258),
      endMarker(3, 258),
      beginMarker(3, 259),
      endMarker(3, 259),
      beginMarker(3, 260),
      child(3, 260, str("c") + u64(7)),
      endMarker(3, 260),
      beginMarker(3, 261),
      open(3, 261, u64(7)),
      endMarker(3, 261),

      open(7, 258, u32(0)),
      open(7, 259, piece("")),
      sized(7, -386, ""),
      open(7, 387, u32(0)),
      open(7, 388, f64(-std::numeric_limits<double>::infinity())),
      sized(7, 389, u32(0)),
      sized(7, 390, u32(0)),
      open(7, 391, piece("")),
      open(7, 392, piece("")),
      open(7, 393, piece("")),
      sized(7, 394, u8(0)),
      open(7, 395, u32(0)),
      sized(7, 396, u8(0)),
      beginMarker(7, 397),
      child(7, 397, str("mode") + u64(11)),
      endMarker(7, 397),

      open(11, 258, u32(0)),
      open(11, 259, piece("")),
      sized(11, 260, u32(4)),
      complete(3),
  };
  EXPECT_EQ(decode(drain(endpoint)), expected);
}

TEST(StatusRecords, AnOrphanNamesItsTypesMostDerivedFirst) {
  std::string const own = "Hardware::Ucd9012::";
  std::string const common = own + "ControllerStatus";
  std::string const imported = "Hardware::PowerController::ControllerStatus";
  // `types` is the expected chain of class names, from the entity's own class to the last base
  // that is named.
  struct {
    Zix::Ptr<Zix::Entity> entity;
    std::vector<std::string> types;
  } const cases[] = {
      {Zix::make<Ucd9012DiagStatus>("x"), {own + "Ucd9012DiagStatus"}},
      {Zix::make<Hardware::PowerController::ControllerStatus>("x"), {imported}},
      {Zix::make<ControllerStatus>("x"), {common, imported}},
      {Zix::make<Ucd9012ControllerStatus>("x"),
       {own + "Ucd9012ControllerStatus", common, imported}},
      {Zix::make<Ucd9032ControllerStatus>("x"),
       {own + "Ucd9032ControllerStatus", common, imported}},
      {Zix::make<PsocControllerStatus>("x"), {own + "PsocControllerStatus", common, imported}},
  };
  for (auto const& [entity, types] : cases) {
    SCOPED_TRACE(types.front());
    // A new link for each case starts the ids afresh, so the offered entity has id 3 every time.
    Link link;
    link.a.offer(entity, Access::readOnly);
    Record const record = orphan(types, str("x"), 3);
    EXPECT_EQ(decode(drain(link.a)).at(0), record);

    // Attributes and the completion are left out: the types and the name in the first record must
    // be enough to make the root.
    link.b.receive(encode({record, offer(3, false)}));
    // The receiver must choose the first name in the list. Had it settled for a base such as
    // `ControllerStatus`, the name would still agree but the type would not.
    EXPECT_EQ(link.b.roots().at(0)->fwkType(), entity->fwkType());
    EXPECT_EQ(link.b.roots().at(0)->name(), "x");
  }
}

// With 128 bytes of output, a record of 64 bytes carries 32 of a text.
EndpointOptions smallOutput(FlowControl flowControl) {
  return {.flowControl = flowControl, .limits = {.outputBufferSize = 128}};
}

TEST(StatusRecords, TheInheritedTextGoesInPiecesAndIsAppliedWithTheLast) {
  std::string const a(32, 'a');
  std::string const b(32, 'b');
  for (auto const flow : {FlowControl::stream, FlowControl::adapter}) {
    Tree tree(Tree::kinds[2], smallOutput(flow));
    // The text has 32 + 32 + 1 = 65 characters. Each piece gives its offset and the total length,
    // so the receiver knows that the text is whole when offset 64 plus one character reaches 65.
    tree.controller->controllerVersionIs(a + b + "c");
    Records const pieces = {open(controller, 259, piece(0, 65, a)),
                            open(controller, 259, piece(32, 65, b)),
                            open(controller, 259, piece(64, 65, "c"))};
    EXPECT_EQ(tree.sent(), pieces);

    for (Record const& each : pieces) {
      // This is checked before each piece, the last included, so a partly received text never
      // shows in the model.
      EXPECT_EQ(tree.replica->controller("c")->controllerVersion(), "");
      tree.link.b.receive(encode({each}));
    }
    EXPECT_EQ(tree.replica->controller("c")->controllerVersion().view(), a + b + "c");
  }
}

TEST(StatusRecords, InheritedAndOwnAttributesShareOneFlowAndOneTextInFlight) {
  for (auto const flow : flowControls) {
    Tree tree(Tree::kinds[1], smallOutput(flow));
    tree.controller->firmwareVersionIs(std::string(200, 'f'));
    // At 32 characters a record, 200 characters need seven pieces. One flush therefore leaves the
    // text unfinished, which is the state the next changes have to meet.
    tree.link.a.flush();

    // The later text is half sent when the inherited attributes, which come first, fall due.
    tree.controller->controllerVersionIs(std::string(200, 'v'));
    tree.controller->controllerStateIs(ControllerStatus::stateRunning);
    tree.link.settle();
    EXPECT_EQ(describe(*tree.replica), describe(*tree.status));

    // And the other way round, with the inherited text changing while it is half sent.
    tree.controller->controllerVersionIs(std::string(200, 'w'));
    tree.link.a.flush();
    tree.controller->resetDescriptionIs(std::string(200, 'r'));
    // The pieces of 'w' already sent belong to a value that no longer exists. The replica must end
    // with 'x' throughout and never with a mixture, while 'r' waits for its turn.
    tree.controller->controllerVersionIs(std::string(200, 'x'));
    tree.link.settle();
    EXPECT_EQ(describe(*tree.replica), describe(*tree.status));
    // A text left in flight or a change never sent would not always show in the comparison, so the
    // source must also have stopped waiting.
    EXPECT_FALSE(tree.link.a.waits());
  }
}

}  // namespace
