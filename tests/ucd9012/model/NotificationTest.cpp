#include <support/Journal.h>
#include <support/Link.h>

#include <gmock/gmock.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace Hardware::Ucd9012;
using namespace Support;
using testing::ElementsAre;
using Reactor = Zix::Ptr<Journal<ControllerConfig>>;

struct ModelNotification : testing::Test {
  /// A reactor that signs `order` with `mark`.
  Reactor signing(char mark) {
    Reactor reactor = listenTo(controller);
    reactor->then = [this, mark] { order += mark; };
    return reactor;
  }

  /// Who hears one change.
  std::string told() {
    order.clear();
    controller->readyIs(!controller->ready());
    return order;
  }

  std::string order;
  Zix::Ptr<ControllerConfig> controller = makeAny<PsocControllerConfig>();
};

TEST_F(ModelNotification, ReactorsAreToldInTheOrderInWhichTheyLastJoined) {
  Reactor const a = signing('a'), b = signing('b'), c = signing('c');
  a->isRegisteredNotifieeIs(true);
  a->notifierIs(controller);
  EXPECT_EQ(told(), "abc");

  a->isRegisteredNotifieeIs(false);
  EXPECT_EQ(told(), "bc");
  a->isRegisteredNotifieeIs(true);
  EXPECT_EQ(told(), "bca");

  a->hasNotificationActiveIs(false);
  b->notifierIs(statusFactory("of another type"));
  EXPECT_EQ(b->notifier(), nullptr);
  EXPECT_EQ(told(), "c");
  b->notifierIs(controller);
  a->hasNotificationActiveIs(true);
  EXPECT_EQ(told(), "cba");
}

TEST_F(ModelNotification, SwitchingNotificationOnAgainRegistersOnlyAReactorThatWasRegistered) {
  Reactor const reactor = signing('r');
  for (bool const registered : {true, false}) {
    reactor->isRegisteredNotifieeIs(registered);
    reactor->hasNotificationActiveIs(false);
    reactor->hasNotificationActiveIs(true);
    EXPECT_EQ(told(), registered ? "r" : "");
  }
}

TEST_F(ModelNotification, StreamAdaptersStandFirstTheLatestAtTheFront) {
  using Support::Endpoint;
  Reactor const early = signing('e');
  Endpoint first(Support::Side::first), second(Support::Side::first);
  for (Endpoint* const endpoint : {&first, &second}) {
    endpoint->offer(controller, Support::Access::writable);
    Support::drain(*endpoint);
  }
  Reactor const late = signing('l');

  std::vector<Zix::PtrInterface const*> list;
  for (auto* each = controller->reactors().first(); each; each = Zix::ListRaw::next(*each)) {
    list.push_back(each->zixReactor().get());
  }
  EXPECT_THAT(list,
              ElementsAre(controller->zixNboAttrLogSa(second.out()).get(),
                          controller->zixNboAttrLogSa(first.out()).get(), early.get(), late.get()));
}

TEST_F(ModelNotification, ALongListIsToldWhole) {
  std::string const marks = "abcdefghijklmnopqrstuvwxyz";
  std::vector<Reactor> reactors;
  for (char const mark : marks) {
    reactors.push_back(signing(mark));
    EXPECT_EQ(told(), marks.substr(0, reactors.size()));
  }
}

TEST_F(ModelNotification, AWalkTellsThoseThatWereThereAtItsStartAndAreStillHeld) {
  Reactor first = listenTo(controller), dropped = signing('d'), added;
  Reactor const leaving = signing('l');
  first->then = [&] {
    dropped = nullptr;
    leaving->notifierIs(nullptr);
    added = signing('a');
    first = nullptr;
  };
  EXPECT_EQ(told(), "l");
  EXPECT_EQ(told(), "a");
}

TEST_F(ModelNotification, AChangeMadeByAHandlerIsToldWholeBeforeTheWalkGoesOn) {
  Reactor const first = listenTo(controller), second = listenTo(controller);
  first->then = [&] {
    if (first->take() == Lines{"ready"}) first->notifier()->locationIs("nested");
  };
  controller->readyIs(true);
  EXPECT_EQ(second->take(), (Lines{"location", "ready"}));
}

TEST_F(ModelNotification, WhatAHandlerThrowsGoesToItsOwnReactorAndTheWalkGoesOn) {
  Reactor const failing = listenTo(controller), next = listenTo(controller);
  failing->then = [] { throw 7; };
  controller->reloadCauseIs(1, {});
  controller->autoStartPowerProgramIs(true);
  controller = nullptr;
  EXPECT_EQ(failing->take(), (Lines{"reloadCause 1", "threw 392", "autoStartPowerProgram",
                                    "threw 262", "zeroReferences", "threw 5"}));
  EXPECT_EQ(next->take(), (Lines{"reloadCause 1", "autoStartPowerProgram", "zeroReferences"}));
}

TEST_F(ModelNotification, WhatTheExceptionHandlerThrowsEndsTheWalkAndTheChangeStands) {
  struct Escalating : ControllerConfig::NotifieeConst {
    void onReady() override { throw std::runtime_error("not ready"); }
    void onNotificationException(Zix::AttributeId /*attribute*/) override { throw; }
  };
  auto const escalating = Zix::make<Escalating>();
  escalating->isRegisteredNotifieeIs(true);
  escalating->notifierIs(controller);
  Reactor const next = listenTo(controller);

  EXPECT_THROW(controller->readyIs(true), std::runtime_error);
  EXPECT_TRUE(controller->ready());
  EXPECT_EQ(controller->modificationCount(), 1U);
  EXPECT_EQ(next->take(), Lines());
  EXPECT_EQ(next->references(), 1U);
}

TEST_F(ModelNotification, AReactorOfTheBaseHearsOnlyTheBaseAndOneOfAKindHearsAll) {
  auto const ofBase = listenTo<Hardware::PowerController::ControllerConfig>(controller);
  auto const ofKind = listenTo(Zix::ptrCast<PsocControllerConfig>(controller));
  controller->controllerStateIs(ControllerConfig::stateEnabled);
  controller->readyIs(true);
  EXPECT_EQ(ofBase->take(), Lines{"controllerState"});
  EXPECT_EQ(ofKind->take(), (Lines{"controllerState", "ready"}));
}

TEST_F(ModelNotification, AReactorOfNoModelTypeHearsOnlyTheEndOfItsEntity) {
  struct Mourner : Zix::Entity::NotifieeConst {
    void onZeroReferences() override { heard += "end"; }
    void onNotificationException(Zix::AttributeId /*attribute*/) override { heard += "exception"; }
    std::string heard;
  };
  auto const mourner = Zix::make<Mourner>();
  mourner->isWeakReferenceIs(true);
  mourner->isRegisteredNotifieeIs(true);
  mourner->notifierIs(controller);

  controller->autoStartPowerProgramIs(true);
  controller->readyIs(true);
  controller = nullptr;
  EXPECT_EQ(mourner->heard, "end");
}

TEST_F(ModelNotification, AHandlerMayDropTheLastReferenceToTheEntity) {
  for (std::uint8_t id = 1; id <= 2; ++id) controller->voltageRailIs(id, nullptr, nullptr);
  Reactor const dropping = listenTo(controller), next = listenTo(controller);
  dropping->then = [&] { controller = nullptr; };
  controller->voltageRailDelAll();
  EXPECT_EQ(next->take(), (Lines{"voltageRail 1", "voltageRail 2", "zeroReferences"}));
}

}  // namespace
