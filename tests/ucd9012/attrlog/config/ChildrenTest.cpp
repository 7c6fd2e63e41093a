// Children get adapters of their own, are announced and withdrawn, and are made at the peer.

#include <support/ConfigEnds.h>
#include <support/Trees.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace Support;
using namespace Support::ConfigEnds;
using testing::ElementsAre;
using testing::HasSubstr;

// Announces through the type's descriptor instead of the parent's handler. The parent is not
// passed, so it has to be found from the member itself.
void childAttrLogIs(Zix::ZixType const* type, Zix::Name const& attribute,
                    Zix::Ptr<Zix::Entity> const& member, End const& end) {
  type->childAttrLogIs(Zix::make<Zix::ZixAttr>(attribute, 0), member, end.endpoint.out());
}

// The first controller takes id 31 before its arguments get 35 and 39, although its record is
// written after theirs. The second refers to the shared pin as 35 without a further orphan record,
// and a null argument is written as id 0.
TEST(ConfigChildren, ArgumentsThatThePeerDoesNotKnowAreIntroducedFirstAndOnce) {
  Source source;
  auto const pin = Zix::make<Gpio::PinConfig>("out");
  source.config->realPsocControllerIs("a", "", nullptr, pin, Zix::make<Gpio::PinStatus>("in"));
  source.config->realPsocControllerIs("b", "", nullptr, pin, nullptr);
  EXPECT_EQ(
      source.flushed(),
      (Records{orphan({"Hardware::Gpio::PinConfig"}, str("out"), 35),
               orphan({"Hardware::Gpio::PinStatus"}, str("in"), 39),
               child(configId, 261, str("a") + str("") + u64(0) + u64(35) + u64(39) + u64(31)),
               child(configId, 261, str("b") + str("") + u64(0) + u64(35) + u64(0) + u64(43))}));
}

TEST(ConfigChildren, AnArgumentThatBelongsToTheTreeIsAnnouncedAheadOfItsTurn) {
  Source source;
  Replica replica;
  source.stall();
  auto const owner = source.config->realPsocControllerIs("owner", "", nullptr, nullptr, nullptr);
  owner->readyIs(true);
  // The argument is a child of "owner", which itself has not been sent yet. Its collection, 261,
  // comes after the user's, 260, so plain attribute order would name the descriptor before the
  // peer had heard of it.
  source.config->realUcd9032ControllerIs("user", "", owner->kernelPanicEepromQuilIs("eeprom", 1, 2),
                                         nullptr, nullptr);
  replica.receive(source.flushed());
  ASSERT_EQ(describe(*replica.config), describe(*source.config));
  // Compares addresses: the peer must refer to the owner's own child and not to a second object
  // with equal values.
  EXPECT_EQ(replica.config->realUcd9032Controller("user")->quilDesc(),
            replica.config->realPsocController("owner")->kernelPanicEepromQuil());
}

TEST(ConfigChildren, AChildThatHoldsValuesWhenItIsAnnouncedSendsThem) {
  Source source;
  // `newDiagModeConfig` makes the child without announcing it, so the value is already there when
  // the notification follows. The mode has no command, which is sent as the removal -259 with an
  // empty payload.
  source.controller->newDiagModeConfig("filled")->operationalModeIs(diagMode);
  source.controller->diagModeConfigNotify("filled");
  EXPECT_EQ(source.flushed(), (Records{child(controllerId, 398, str("filled") + u64(31)),
                                       open(31, 258, u32(1)), sized(31, -259, "")}));
}

TEST(ConfigChildren, AKnownChildThatIsAnnouncedAgainIsOneRecord) {
  for (FlowControl const flowControl : flowControls) {
    Source source({.flowControl = flowControl});
    // Both entities are given values first. A repeat that sent their state again, and not just the
    // announcement, would show up as extra records.
    source.controller->readyIs(true);
    source.diag->epochIs(1);
    source.flushed();
    Records const controller{
        child(configId, 259, controllerArguments("ucd", "Main") + u64(controllerId))};

    source.config->realUcd9012ControllerNotify("ucd");
    EXPECT_EQ(source.flushed(), controller);
    // Each way of announcing again must give the same single record: with the output stalled, by
    // instantiating, through the descriptor, and for a single child with a null key.
    source.stall();
    source.config->realUcd9012ControllerNotify("ucd");
    EXPECT_EQ(source.flushed(), controller);
    source.adapter(source.config)->zixInstantiateSerialize();
    EXPECT_EQ(source.flushed(), controller);
    childAttrLogIs(Config::_fwkType(), "realUcd9012Controller", source.controller, source);
    EXPECT_EQ(source.flushed(), controller);
    source.adapter(source.controller)->doNotification(397, nullptr);
    EXPECT_EQ(source.flushed(), Records{child(controllerId, 397, str("diag") + u64(diagId))});
  }
}

TEST(ConfigChildren, ARemovedChildLeavesTheStreamWithAllBelowItAndWhatTheyOwed) {
  Source source;
  source.stall();
  // This change is still owed when the controller is removed, and the two after the removal come
  // from entities no longer on the stream. None of them may follow the removal record.
  source.diag->epochIs(1);
  source.written();
  source.config->realUcd9012ControllerDel("ucd");
  source.controller->readyIs(true);
  source.rail->overrideVoutUvLimitIs(1.0);
  EXPECT_EQ(source.flushed(), Records{open(configId, -259, str("ucd"))});
  // Of seven entities four have gone: the controller, its rail, its diag and its mode.
  EXPECT_EQ(source.endpoint.entityCount(), 3U);
}

TEST(ConfigChildren, AChildMadeAnewWhileOutputIsDeferredKeepsNothingOfTheOldOne) {
  for (FlowControl const flowControl : flowControls) {
    for (bool const roomComesFirst : {false, true}) {
      Source source({.flowControl = flowControl});
      Replica replica;
      // The peer receives these values first. If the new members took over anything from the old
      // ones, the old limit, parameter or command would show in the description below.
      source.rail->overrideVoutUvLimitIs(1.0);
      source.diag->parameterIs(1, "old");
      source.mode->diagCommandConfigIs("old");
      replica.receive(source.flushed());

      source.stall();
      source.controller->voltageRailDel(1);
      source.controller->diagCommandConfigDel();
      source.controller->diagModeConfigDel("mode");
      // Half of the runs take the output between the removals and the new members, so both
      // sequences are covered.
      if (roomComesFirst) source.written();
      source.controller->voltageRailIs(1, nullptr, nullptr)->overrideVoutOvLimitIs(2.0);
      source.controller->diagCommandConfigIs("diag");
      source.controller->diagModeConfigIs("mode");
      replica.receive(source.flushed());
      EXPECT_EQ(describe(*replica.config), describe(*source.config));
      // Equal counts show that neither side keeps an adapter for a member that has been replaced.
      EXPECT_EQ(replica.endpoint.entityCount(), source.endpoint.entityCount());
    }
  }
}

TEST(ConfigChildren, AnAbandonedAnnouncementLeavesNoAdapterThatCouldPassForAnnounced) {
  Source source;
  auto const mode = source.controller->newDiagModeConfig(std::string(40000, 'n'));
  // With this flag, a child that already has an adapter is passed over as announced. An adapter
  // left behind by the first failure would therefore let the second attempt succeed in silence,
  // which is why both attempts must throw.
  source.flags(source.controller).set(Flags::childAnnounced);
  for (int attempt = 0; attempt < 2; ++attempt) {
    EXPECT_THROW(childAttrLogIs(ControllerConfig::_fwkType(), "diagModeConfig", mode, source),
                 Zix::RangeException);
  }
  EXPECT_FALSE(source.adapter(mode));
  EXPECT_EQ(source.endpoint.entityCount(), 7U);
  EXPECT_EQ(source.flushed(), Records{});
}

TEST(ConfigChildren, TheParentsFlagsPassToTheChildButForThoseOfTheMoment) {
  constexpr std::uint32_t passing = Flags::sendEnabled | Flags::readOnlyPeer;
  Source source;
  // The bits besides `passing` are set on the parent to show that creating a child through the
  // handler withholds them.
  source.flags(source.controller) = passing | 0x400 | 0x800 | 0x1000 | 0x200000 | 0x1000000;
  auto const rail = source.controller->voltageRailIs(2, nullptr, nullptr);
  EXPECT_EQ(source.flags(rail).word(), passing);
  // The rail is two levels below the config and still has the same entry: a child takes it over
  // from its parent.
  EXPECT_EQ(source.adapter(rail)->constrainerEntry(),
            source.adapter(source.config)->constrainerEntry());

  // The descriptor withholds less; an announcement by the handler takes that back.
  source.flags(source.controller).set(Flags::staleChild | Flags::muted);
  childAttrLogIs(ControllerConfig::_fwkType(), "voltageRail", rail, source);
  // 0x800 and 0x1000 come through on this path, though the creation above left them out.
  EXPECT_EQ(source.flags(rail).word(), passing | 0x800 | 0x1000 | Flags::staleChild | Flags::muted);
  source.flags(source.controller) = passing;
  // Announcing again replaces the rail's flags and does not merge them, so the bits it got from
  // the descriptor disappear.
  source.controller->voltageRailNotify(2);
  EXPECT_EQ(source.flags(rail).word(), passing);
}

TEST(ConfigChildren, UnderChildAnnouncedOnlyAChildWithoutAnAdapterIsAnnounced) {
  Source source;
  source.flags(source.controller).set(Flags::childAnnounced);
  // Rail 1 has had its adapter from the start and stays silent. Rail 2 gets its adapter with its
  // creation and is announced.
  source.controller->voltageRailNotify(1);
  source.controller->voltageRailIs(2, nullptr, nullptr);
  EXPECT_EQ(source.flushed(), Records{railRecord(2, 31)});
}

TEST(ConfigChildren, InstantiatingAnnouncesEveryChildInOrderAndNothingElse) {
  Source source;
  // Made after rail 1, yet expected ahead of it: members go out by key, while ids follow the order
  // of creation. So rail 0 has 31, the psoc 35 and the bus 39.
  source.controller->voltageRailIs(0, nullptr, nullptr);
  source.config->realPsocControllerIs("psoc", "", nullptr, nullptr, nullptr);
  addBus(*source.config);
  // A reference to a controller and a plain value are added to show that instantiating sends
  // neither.
  source.config->controllerIs(source.controller);
  source.controller->reloadCauseIs(1, cause(1));
  source.flushed();

  // A single child that is absent is still reported, as a removal with an empty payload: -259 for
  // the mode, -399 for the controller.
  for (auto const& [entity, expected] : std::vector<std::pair<Zix::Ptr<Zix::Entity>, Records>>{
           {source.rail, {}},
           {source.diag, {}},
           {source.mode, {sized(modeId, -259, "")}},
           {source.controller,
            {railRecord(0, 31), railRecord(1, railId),
             child(controllerId, 397, str("diag") + u64(diagId)),
             child(controllerId, 398, str("mode") + u64(modeId)), sized(controllerId, -399, "")}},
           {source.config,
            {child(configId, 258, busArguments() + u64(39)),
             child(configId, 259, controllerArguments("ucd", "Main") + u64(controllerId)),
             child(configId, 261, controllerArguments("psoc") + u64(35))}},
       }) {
    source.adapter(entity)->zixInstantiateSerialize();
    EXPECT_EQ(source.written(), expected);
  }
}

TEST(ConfigChildren, RemountingToNoOutputTakesTheWholeSubtreeOffTheStreamInSilence) {
  Source source;
  addBus(*source.config);
  source.controller->kernelPanicEepromQuilIs("eeprom", 1, 2);
  // Three levels below the config, so its silence shows that the removal from the stream reaches
  // all the way down.
  auto const deepest = source.mode->diagCommandConfigIs("step");
  source.flushed();

  source.adapter(source.config)->doRemountSelf(nullptr);
  deepest->epochIs(1);
  source.config->quilDescDel("bus");
  EXPECT_EQ(source.flushed(), Records{});
  EXPECT_EQ(source.endpoint.entityCount(), 2U);
}

TEST(ConfigChildren, RemountingToItsOwnOutputSendsTheSubtreeAgain) {
  Source source;
  Replica replica;
  // The epoch changes while diag carries the hold flag. The descriptions can agree only if the
  // remount sends the 5 regardless.
  source.flags(source.diag).set(Flags::frameworkHold);
  source.diag->epochIs(5);
  source.adapter(source.config)->doRemountSelf(source.endpoint.out());
  replica.receive(source.flushed());
  EXPECT_EQ(describe(*replica.config), describe(*source.config));
  // The peer still counts seven entities, so the subtree that was sent again has replaced its
  // adapters and not added to them.
  EXPECT_EQ(replica.endpoint.entityCount(), 7U);
}

TEST(ConfigChildren, ADescriptorAnnouncesTheChildrenOfItsTypeAndOfItsBase) {
  struct Case {
    char const* attribute;
    Zix::Ptr<Zix::Entity> (*add)(End&);
    Record expected;
  };
  using Made = Zix::Ptr<Zix::Entity>;
  // The command appears twice because both a controller and a mode hold an attribute of that name.
  // The parent's type decides which is meant: 397 in the first case, 259 in the second.
  for (auto const& [attribute, add, expected] : std::vector<Case>{
           {"quilDesc", [](End& e) -> Made { return addBus(*e.config); },
            child(configId, 258, busArguments() + u64(31))},
           {"realPsocController",
            [](End& e) -> Made {
              return e.config->realPsocControllerIs("p", "", nullptr, nullptr, nullptr);
            },
            child(configId, 261, controllerArguments("p") + u64(31))},
           {"voltageRail",
            [](End& e) -> Made { return e.controller->voltageRailIs(2, nullptr, nullptr); },
            railRecord(2, 31)},
           {"diagCommandConfig",
            [](End& e) -> Made { return e.controller->diagCommandConfigIs("d"); },
            child(controllerId, 397, str("d") + u64(31))},
           {"diagCommandConfig", [](End& e) -> Made { return e.mode->diagCommandConfigIs("d"); },
            child(modeId, 259, str("d") + u64(31))},
       }) {
    // Output is deferred, so creating the member has written nothing yet. The one record below is
    // the descriptor's work, and the creation adds no second one.
    Source source({.flowControl = FlowControl::alwaysDefer});
    Made const member = add(source);
    // The concrete type of the parent is asked. For the rail that is the Ucd9012 controller's,
    // which has the attribute from its base class.
    childAttrLogIs(member->parent()->fwkType(), attribute, member, source);
    EXPECT_EQ(source.written(), Records{expected});
  }
}

TEST(ConfigChildren, ADescriptorRefusesWhatItCannotAnnounce) {
  Source source;
  auto const offStream = Zix::make<ControllerConfig>("c", "", nullptr, nullptr, nullptr);
  struct Case {
    char const* attribute;
    Zix::Ptr<Zix::Entity> member;
    char const* reason;
  };
  // The child "of a mode" has the right class and the right attribute name, but its parent is not
  // a controller. The last member has the right kind of parent, which has no adapter on this
  // stream.
  for (Case const& each : std::vector<Case>{
           {"ready", source.rail, "holds children"},
           {"voltageRail", nullptr, "is not held by voltageRail"},
           {"voltageRail", source.diag, "is not held by voltageRail"},
           {"diagModeConfig", Zix::make<Ucd9012DiagModeConfig>("parentless"), "is not held by"},
           {"diagCommandConfig", source.mode->diagCommandConfigIs("of a mode"), "is not held by"},
           {"diagModeConfig", offStream->diagModeConfigIs("m"), "is not on this stream"},
       }) {
    // Making the child "of a mode" in the list above has left output of its own. It is cleared so
    // that the check below sees just what the refused call wrote.
    source.flushed();
    EXPECT_THAT(
        [&] {
          childAttrLogIs(PsocControllerConfig::_fwkType(), each.attribute, each.member, source);
        },
        testing::ThrowsMessage<Zix::RangeException>(HasSubstr(each.reason)));
    EXPECT_EQ(source.flushed(), Records{});
  }
}

TEST(ConfigChildren, AChildAnnouncedAgainUnderItsIdStaysAndUnderAnotherIsMadeAnew) {
  Replica replica;
  auto const listener = Zix::make<Listener>(replica.controller);
  // Both ids are the ones these children already have, so the peer keeps the objects and the
  // listener hears nothing.
  replica.receive({railRecord(1, railId), child(controllerId, 397, str("diag") + u64(diagId))});
  EXPECT_EQ(replica.controller->voltageRail(1), replica.rail);
  EXPECT_EQ(replica.controller->diagCommandConfig(), replica.diag);
  EXPECT_THAT(listener->heard, ElementsAre());

  replica.receive({railRecord(1, 31), child(controllerId, 397, str("diag") + u64(35))});
  // Two reports for each child: the old one goes and the new one comes.
  EXPECT_THAT(listener->heard, ElementsAre("voltageRail 1", "voltageRail 1", "diagCommandConfig",
                                           "diagCommandConfig"));
  // Changes to the new objects go out under 31 and 35, which shows that their adapters took the
  // ids that were received.
  replica.controller->voltageRail(1)->overrideVoutUvLimitIs(1.0);
  replica.controller->diagCommandConfig()->epochIs(1);
  EXPECT_EQ(replica.flushed(), (Records{open(31, 261, f64(1.0)), sized(35, 260, u32(1))}));
}

TEST(ConfigChildren, AMemberAnnouncedWithOtherArgumentsIsMadeAnew) {
  Replica replica;
  // Key and id are those of the present controller, but the customer name differs, and that is
  // enough for a new object. The value that follows under the same id must reach the new one.
  replica.receive({child(configId, 259, controllerArguments("ucd", "Other") + u64(controllerId)),
                   sized(controllerId, 406, u8(1))});
  auto const present = replica.config->realUcd9012Controller("ucd");
  EXPECT_EQ(present->customerName(), "Other");
  EXPECT_TRUE(present->ready());
  // `replica.controller` still points to the replaced object, which must not receive the value.
  EXPECT_FALSE(replica.controller->ready());
  EXPECT_EQ(replica.flushed(), Records{});
}

TEST(ConfigChildren, TheValuesOfADescriptorAnnouncedAgainAreAppliedWithoutAnEcho) {
  Source model;
  // The model holds the expected end state, and `changed` below spells out the same arguments in
  // the same order. The null device is id 0, small numbers and bools take one byte, and the
  // enumerations take four.
  model.config->quilDescIs("bus", nullptr, 0x7f, 9, 8, addrSizeNone, false, delayMedium, delayNone,
                           true, timeoutLong, 7);
  std::string const changed = str("bus") + u64(0) + u8(0x7f) + u8(9) + u8(8) + u32(0) + u8(0) +
                              u32(2) + u32(0) + u8(1) + u32(2) + u8(7);

  for (Access const access : {Access::writable, Access::readOnly}) {
    Replica replica(access);
    replica.receive({child(configId, 258, busArguments() + u64(31))});
    auto const bus = replica.config->quilDesc("bus");
    replica.receive({child(configId, 258, changed + u64(31))});
    // A descriptor announced again under its id stays the same object and is changed in place,
    // unlike a controller whose arguments differ.
    EXPECT_EQ(replica.config->quilDesc("bus"), bus);
    EXPECT_EQ(describe(*replica.config), describe(*model.config));
    // Applying the values sets attributes on the peer's side. None of these changes may be sent
    // back, whichever access the replica was given.
    EXPECT_EQ(replica.flushed(), Records{});
  }
}

}  // namespace
