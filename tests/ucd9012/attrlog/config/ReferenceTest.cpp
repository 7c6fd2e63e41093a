// A reference waits until its target has an id on the stream.

#include <support/ConfigEnds.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace Support;
using namespace Support::ConfigEnds;

// Follows references whose target has no id on the stream yet. The source holds such a reference
// back, goes on sending other attributes and members, and sends it once the target is offered or
// announced. A change, a deletion or a record from the peer for the same attribute or key ends the
// wait, and endpoint.waits() tells whether a reference is still held. Each test runs under each
// flow control with a fresh source.
struct ConfigReference : testing::TestWithParam<FlowControl> {
  // The controller belongs to no config, so it has no id on the stream until a test offers it.
  static Zix::Ptr<ControllerConfig> outsider(Zix::Name const& name) {
    return Zix::make<ControllerConfig>(name, "", nullptr, nullptr, nullptr);
  }

  Source source{{.flowControl = GetParam()}};
};
INSTANTIATE_TEST_SUITE_P(AnyFlowControl, ConfigReference, testing::ValuesIn(flowControls));

TEST_P(ConfigReference, WaitsWithoutHoldingUpOtherAttributesUntilItsTargetIsOffered) {
  auto const gpo = Zix::make<Fru::Gpo>("late");
  source.controller->kernelPanicEepromWpIs(gpo);
  source.controller->readyIs(true);
  EXPECT_EQ(source.flushed(), Records{sized(controllerId, 406, u8(1))});
  EXPECT_TRUE(source.endpoint.waits());

  source.controller->locationIs("slot 1");
  EXPECT_EQ(source.flushed(), Records{open(controllerId, 389, piece("slot 1"))});

  source.endpoint.offer(gpo, Access::readOnly);
  // The reference goes out as soon as its target has an id, ahead of complete(31).
  EXPECT_EQ(source.flushed(), (Records{orphan({"Fru::Gpo"}, str("late"), 31), offer(31, false),
                                       open(controllerId, 400, u64(31)), complete(31)}));
  EXPECT_FALSE(source.endpoint.waits());
}

TEST_P(ConfigReference, StopsWaitingWhenItIsChangedOrDeleted) {
  source.rail->sensorMibIs(Zix::make<EntityMib::Sensor>("never"));
  source.config->controllerIs(outsider("never"));
  EXPECT_EQ(source.flushed(), Records{});

  source.rail->sensorMibIs(source.sensor);
  // The peer has never heard of this member, yet its deletion is sent.
  source.config->controllerDel("never");
  EXPECT_THAT(source.flushed(), testing::IsSupersetOf({open(railId, 264, u64(sensorId)),
                                                       open(configId, -262, str("never"))}));
  EXPECT_FALSE(source.endpoint.waits());
}

TEST_P(ConfigReference, OneThatThePeerOverwritesWhileItWaitsIsNotSentBack) {
  source.rail->sensorMibIs(Zix::make<EntityMib::Sensor>("never"));
  // Bears the name of the tree's own controller, so the peer's record for that controller falls on
  // the same key and replaces the waiting member.
  source.config->controllerIs(outsider("ucd"));
  source.flushed();
  source.receive({open(railId, 264, u64(sensorId)), open(configId, 262, u64(controllerId))});
  EXPECT_EQ(source.flushed(), Records{});
  EXPECT_FALSE(source.endpoint.waits());
}

TEST_P(ConfigReference, FollowsTheDeferredAnnouncementOfItsTarget) {
  source.stall();
  auto const psoc = source.config->realPsocControllerIs("psoc", "", nullptr, nullptr, nullptr);
  source.written();
  source.config->controllerIs(psoc);
  Records records = source.flushed();
  // Cuts off the values of the new controller, which follow its announcement.
  records.resize(2);
  EXPECT_EQ(records, (Records{child(configId, 261, controllerArguments("psoc") + u64(31)),
                              open(configId, 262, u64(31))}));
}

TEST_P(ConfigReference, AMemberThatWaitsHoldsBackNothingOfItsCollection) {
  auto const rootsRecords = [&] {
    Records records = only(262, source.flushed());
    // 262 is also a number among the controllers' own attributes, so an offered member sends a 262
    // too, which must be told from the root's.
    std::erase_if(records, [](Record const& each) { return each.entityId != configId; });
    return records;
  };
  Record const known = open(configId, 262, u64(controllerId));
  for (char const* name : {"a", "b", "c", "d"}) source.config->controllerIs(outsider(name));
  source.config->controllerIs(source.controller);
  EXPECT_EQ(rootsRecords(), Records{known});

  source.adapter(source.config)->doThis();
  // The whole collection comes again between its markers, without the four members that still
  // wait.
  EXPECT_EQ(rootsRecords(), (Records{beginMarker(configId, 262), known, endMarker(configId, 262)}));

  source.stall();
  source.config->controllerDel("ucd");
  EXPECT_EQ(rootsRecords(), Records{open(configId, -262, str("ucd"))});

  for (std::uint64_t id = 31; auto const& member : source.config->controllerMap()) {
    EXPECT_TRUE(source.endpoint.waits());
    source.endpoint.offer(member.value(), Access::readOnly);
    // The exchange yields the present id and steps to the next, giving 31, 35, 39 and 43 for the
    // four members.
    EXPECT_EQ(rootsRecords(), Records{open(configId, 262, u64(std::exchange(id, id + 4)))});
  }
  EXPECT_FALSE(source.endpoint.waits());
  EXPECT_FALSE(source.adapter(source.config)->flowOut());
}

TEST_P(ConfigReference, IsNotTriedAgainForWhatHappensToOthers) {
  source.rail->sensorMibIs(Zix::make<EntityMib::Sensor>("never"));
  for (char const* name : {"a", "b", "c"}) source.config->controllerIs(outsider(name));
  // Lets the first attempts at the references happen before the reads are counted.
  source.flushed();
  auto const railReads = source.rail->readCount();
  auto const configReads = source.config->readCount();

  // Of the same type as the awaited sensor, but not the one the rail refers to, so it must not
  // cause another attempt.
  source.endpoint.offer(Zix::make<EntityMib::Sensor>("another"), Access::readOnly);
  source.flushed();
  source.rail->overrideVoutUvLimitIs(1.0);
  source.config->realPsocControllerIs("psoc", "", nullptr, nullptr, nullptr);
  source.flushed();
  // The handler reads what has changed, and once more if it has deferred a child.
  EXPECT_EQ(source.rail->readCount() - railReads, 1U);
  EXPECT_LE(source.config->readCount() - configReads, 2U);
}

}  // namespace
