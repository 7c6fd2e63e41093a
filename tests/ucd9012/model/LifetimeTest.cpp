/*
 * Checks who keeps whom alive in the model, and what is announced when an entity dies. The
 * teardown tests drop the last reference to an entity and read from a journal, a reactor that
 * holds no reference, which children were announced and in what order. Children that the test
 * still holds must then be without a parent. The reactor tests cover the other side: when a
 * reactor counts as a reference, and what is left of the link once either end is gone.
 */
#include <support/Journal.h>

#include <gtest/gtest.h>

namespace {

using namespace Hardware;
using namespace Hardware::Ucd9012;
using namespace Support;

/// What a reactor hears when the last reference to `entity` goes.
template <class X>
Lines lastWords(Zix::Ptr<X>& entity) {
  // The caller's pointer must be the only reference, or setting it to null would not end the
  // entity and the journal would stay empty.
  auto const journal = listenTo(entity);
  entity = nullptr;
  return journal->take();
}

TEST(ModelTeardown, AControllerAnnouncesItsChildrenInAttributeOrderAndNothingElse) {
  auto config = makeAny<Ucd9032ControllerConfig>();
  // The write-protect pin, the reload cause and the external rail are set so that their absence
  // from the expected lines means something: they are not children.
  config->kernelPanicEepromWpIs(Zix::make<Fru::Gpo>("wp"));
  config->kernelPanicEepromQuilIs("eeprom", 1, 2);
  auto mode = config->diagModeConfigIs("mode");
  auto command = config->diagCommandConfigIs("command");
  config->reloadCauseIs(1, {});
  config->externalVoltageRailIs(1, {});
  // Rail 3 is made before rail 1 and the mode before the command. The announcements follow the
  // order of keys and attributes instead.
  config->voltageRailIs(3, nullptr, nullptr);
  config->voltageRailIs(1, nullptr, nullptr);
  EXPECT_EQ(lastWords(config),
            (Lines{"zeroReferences", "voltageRail 1", "voltageRail 3", "diagCommandConfig",
                   "diagModeConfig 'mode'", "kernelPanicEepromQuil"}));

  // The test's own pointer has kept the mode alive, so it goes on as an entity without a parent
  // and can be torn down itself.
  EXPECT_EQ(mode->parent(), nullptr);
  mode->diagCommandConfigIs("command");
  EXPECT_EQ(lastWords(mode), (Lines{"zeroReferences", "diagCommandConfig"}));
  command->parameterIs(1, "a");
  EXPECT_EQ(lastWords(command), Lines{"zeroReferences"});

  auto status = makeAny<ControllerStatus>();
  status->diagModeStatusIs("mode");
  status->diagCommandStatusIs("command");
  EXPECT_EQ(lastWords(status),
            (Lines{"zeroReferences", "diagCommandStatus", "diagModeStatus 'mode'"}));
}

TEST(ModelTeardown, ARootAnnouncesItsChildrenButNotItsReferences) {
  auto config = configFactory("config");
  // "c" is both owned and referred to, yet it is announced once, under the attribute that owns it.
  config->controllerIs(config->realPsocControllerIs("c", "", nullptr, nullptr, nullptr));
  config->realUcd9032ControllerIs("b", "", nullptr, nullptr, nullptr);
  config->realUcd9012ControllerIs("a", "", nullptr, nullptr, nullptr);
  config->quilDescIs("q", nullptr, 0, 0, 0, {}, false, {}, {}, false, {}, 0);
  EXPECT_EQ(lastWords(config), (Lines{"zeroReferences", "quilDesc 'q'", "realUcd9012Controller 'a'",
                                      "realUcd9032Controller 'b'", "realPsocController 'c'"}));

  auto status = statusFactory("status");
  status->controllerIs(status->realPsocControllerIs("c"));
  status->realUcd9012ControllerIs("a");
  EXPECT_EQ(lastWords(status),
            (Lines{"zeroReferences", "realUcd9012Controller 'a'", "realPsocController 'c'"}));
}

TEST(ModelTeardown, AChildThatAHandlerAddsTooLateIsLeftWithoutAParent) {
  auto status = statusFactory("status");
  status->realPsocControllerIs("last");
  Zix::Ptr<ControllerStatus> late;
  auto const journal = listenTo(status);
  // The controller is added to a collection that comes before the Psoc one in the order of
  // teardown. When "last" is announced, that collection has already been dealt with.
  journal->then = [&] { late = journal->notifier()->newRealUcd9012Controller("late"); };
  status = nullptr;
  ASSERT_NE(late, nullptr);
  EXPECT_EQ(late->parent(), nullptr);
  // The one reference is `late` itself, so the dead root's collection has not kept the child.
  EXPECT_EQ(late->references(), 1U);
}

TEST(ModelTeardown, ARootThatAHandlerDropsDuringARepeatedCreationLastsUntilThatIsDone) {
  auto config = configFactory("config");
  // Only the bus varies, so creating "q" again changes one attribute of the existing descriptor
  // and calls its reactor exactly once.
  auto const create = [&](SmbusId busId) {
    return config->quilDescIs("q", nullptr, 0, busId, 0, {}, false, {}, {}, false, {}, 0);
  };
  auto const descriptor = create(1);
  auto const journal = listenTo(descriptor);
  // The handler drops the last outside reference to the root while the root's own mutator is still
  // running. The root must survive until that call returns, or the mutator would go on in a
  // destroyed object.
  journal->then = [&] {
    config = nullptr;
    EXPECT_NE(descriptor->parent(), nullptr);
  };
  EXPECT_EQ(create(2), descriptor);
  EXPECT_EQ(journal->take(), Lines{"busId"});
  EXPECT_EQ(descriptor->parent(), nullptr);
}

TEST(ReactorLife, OnlyAStrongReactorHoldsAReferenceAndOnlyOnItsPresentNotifier) {
  auto const first = statusFactory("first");
  auto const second = statusFactory("second");
  // The test's own pointer is subtracted, so what remains is what the reactor holds.
  auto const holds = [&] { return std::pair(first->references() - 1, second->references() - 1); };
  auto reactor = Zix::make<Status::Notifiee>();
  EXPECT_EQ(reactor->name(), "");

  reactor->notifierIs(first);
  EXPECT_EQ(holds(), std::pair(1U, 0U));
  reactor->notifierIs(second);
  EXPECT_EQ(holds(), std::pair(0U, 1U));
  EXPECT_EQ(reactor->name(), "second");

  // The change to weak must give up the reference already held, here on `second`, and not merely
  // affect later notifiers.
  reactor->isWeakReferenceIs(true);
  reactor->notifierIs(first);
  EXPECT_EQ(holds(), std::pair(0U, 0U));
  // Becoming strong again takes a reference at once on the present notifier, without setting it
  // anew.
  reactor->isWeakReferenceIs(false);
  EXPECT_EQ(holds(), std::pair(1U, 0U));
  reactor = nullptr;
  EXPECT_EQ(holds(), std::pair(0U, 0U));
}

TEST(ReactorLife, NoListKeepsADestroyedReactorMarkedOrNot) {
  auto const diag = makeAny<Ucd9012DiagStatus>();
  auto const staying = listenTo(diag);
  for (bool const marked : {false, true}) {
    // The reactor is a temporary and dies at the end of this statement, so the list must be back
    // to `staying` alone.
    listenTo(diag)->zixMarkedForDeletionIs(marked);
    EXPECT_EQ(diag->reactors().size(), 1U);
  }
  // A reactor that joins after others have left must be told like the one that stayed.
  auto const joining = listenTo(diag);
  diag->epochIs(1);
  EXPECT_EQ(staying->take(), Lines{"epoch"});
  EXPECT_EQ(joining->take(), Lines{"epoch"});
}

TEST(ReactorLife, AWeakReactorThatOutlivesItsEntityHasNoNotifierAndCanGoOn) {
  for (bool const registered : {true, false}) {
    auto controller = Zix::make<ControllerStatus>("gone");
    auto const reactor = listenTo(controller);
    // An unregistered reactor hears nothing, but its notifier must still be cleared when the
    // entity dies.
    reactor->isRegisteredNotifieeIs(registered);
    controller = Zix::make<ControllerStatus>("next");
    EXPECT_EQ(reactor->notifier(), nullptr);
    EXPECT_EQ(reactor->name(), "");

    // Discards what a registered reactor heard of the first controller's end, so that only the new
    // notifier counts below.
    reactor->take();
    reactor->isRegisteredNotifieeIs(true);
    reactor->notifierIs(controller);
    controller->hwReadyIs(true);
    EXPECT_EQ(reactor->take(), Lines{"hwReady"});
  }
}

}  // namespace
