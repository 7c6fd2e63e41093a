// Whether a change may be sent at all, and whether it may be sent now.

#include <support/ConfigEnds.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace Support;
using namespace Support::ConfigEnds;

// One change and the attribute name that a failure message must give for it. The change takes an
// End, so the same table serves both Source and Replica. Each row must really alter a fresh end,
// since the tests below count on exactly one record or one failure from it.
struct Road {
  char const* attribute;
  void (*change)(End&);
};

/// One change for each kind of attribute that a controller has.
constexpr Road roads[]{
    {"ready", [](End& e) { e.controller->readyIs(true); }},
    {"location", [](End& e) { e.controller->locationIs("slot 1"); }},
    {"kernelPanicEepromWp", [](End& e) { e.controller->kernelPanicEepromWpIs(e.gpo); }},
    {"reloadCause", [](End& e) { e.controller->reloadCauseIs(1, cause(1)); }},
    {"voltageRail", [](End& e) { e.controller->voltageRailDel(1); }},
    {"diagCommandConfig", [](End& e) { e.controller->diagCommandConfigDel(); }},
};

TEST(ConfigGates, AShutGateNeitherSendsNorMarksAndOnlyMutingKeepsTheEchoFlag) {
  constexpr std::uint32_t enabled = 0x4000000;
  constexpr std::uint32_t echo = 0x10;
  // The adapter's flag word before a change and after it. The change uses up the echo bit, as in
  // 0x4000010 becoming 0x4000000, but in the last row the bit survives.
  constexpr std::pair<std::uint32_t, std::uint32_t> flagsBeforeAndAfter[]{
      {0, 0},
      {enabled | echo, enabled},
      {enabled | echo | 0x4, enabled | 0x4},  // an echo is no change of a read-only entity
      {enabled | 0x20, enabled | 0x20},
      {enabled | 0x100, enabled | 0x100},
      {enabled | 0x2000, enabled | 0x2000},
      {enabled | 0x2000 | echo, enabled | 0x2000 | echo},
  };
  for (auto const& [before, after] : flagsBeforeAndAfter) {
    Source source;
    for (Road const& road : roads) {
      SCOPED_TRACE(testing::Message() << road.attribute << " under " << std::hex << before);
      // Set again for each road, because the change before may have used up the echo bit.
      source.flags(source.controller) = before;
      road.change(source);
      // Nothing is owed either, so a change made behind a shut gate is dropped and not merely put
      // off.
      EXPECT_FALSE(source.endpoint.owes());
      EXPECT_FALSE(source.endpoint.failure());
      EXPECT_EQ(source.flags(source.controller).word(), after);
    }
  }
}

TEST(ConfigGates, AChangeOfAReadOnlyReplicaStopsTheStreamAndNamesTheAttribute) {
  for (Road const& road : roads) {
    // Each road needs a new replica, as the first failure stops the stream.
    Replica replica(Access::readOnly);
    road.change(replica);
    ASSERT_TRUE(replica.endpoint.failure()) << road.attribute;
    EXPECT_EQ(replica.endpoint.failure()->reason().str(),
              std::string("attribute ") + road.attribute + " of " +
                  Zix::valueToStrepOfRawPtr(replica.controller.get()).str() +
                  " was changed, but it is read-only at this end");
    EXPECT_EQ(replica.written(), Records{});
  }
}

TEST(ConfigGates, OnlyAnAdapterWithItsOwnFlowControlOvertakesWhatWaitsForRoom) {
  Record const early = sized(controllerId, 388, u8(1));
  Record const late = sized(controllerId, 406, u8(1));
  struct Case {
    FlowControl flowControl;
    // Written before the flush, in the order of the changes: 406, then 392.
    Records atOnce;
    // Written by the flush in the order of the ids, whatever the order of the changes: 388, 392,
    // 406.
    Records byTheFlush;
  };
  for (auto const& [flowControl, atOnce, byTheFlush] : std::vector<Case>{
           {FlowControl::stream, {}, {early, causeRecord(1, 1), late}},
           {FlowControl::adapter, {late, causeRecord(1, 1)}, {early}},
           {FlowControl::alwaysDefer, {}, {early, causeRecord(1, 1), late}},
       }) {
    Source source({.flowControl = flowControl});
    source.stall();
    source.controller->isMainControllerIs(true);
    // Makes room while the first change is still owed. Only in this state do the flow controls
    // differ: the later changes either queue behind that debt or go past it.
    source.written();
    source.controller->readyIs(true);
    source.controller->reloadCauseIs(1, cause(1));
    EXPECT_EQ(source.written(), atOnce);
    EXPECT_EQ(source.flushed(), byTheFlush);
  }
}

// The output is not stalled here, yet nothing is written before the flush. A debt records what has
// changed and not the value, so three changes of key 7 end as one record with the value 3.
TEST(ConfigGates, AlwaysDeferringTurnsABurstIntoOneRecordWithTheLastValue) {
  Source source({.flowControl = FlowControl::alwaysDefer});
  for (unsigned value = 1; value <= 3; ++value) {
    source.controller->reloadCauseIs(7, cause(value));
    source.diag->epochIs(value);
  }
  EXPECT_EQ(source.written(), Records{});
  EXPECT_EQ(source.flushed(), (Records{causeRecord(7, 3), sized(diagId, 260, u32(3))}));
}

TEST(ConfigGates, AnAdapterFlaggedAsFlushingSendsAtOnceEvenWithoutAFlow) {
  for (FlowControl const flowControl : flowControls) {
    Source source({.flowControl = flowControl});
    // Sets the bare flag with no flow behind it, so sending must not depend on a flow being there.
    source.flags(source.controller).set(Flags::handlingScheduledFlowOut);
    for (Road const& road : roads) {
      road.change(source);
      // Reading the output also empties it, so each road is counted on its own.
      EXPECT_EQ(source.written().size(), 1U) << road.attribute;
    }
  }
}

TEST(ConfigGates, WhatAMutedAdapterOwesStaysOwed) {
  Source source;
  source.stall();
  source.controller->locationIs("slot 1");
  source.controller->reloadCauseIs(1, cause(1));
  source.controller->configReadyIs(true);

  source.flags(source.controller).set(Flags::muted);
  // A flush during muting must send nothing and also forget nothing: the three debts made before
  // it have to survive.
  EXPECT_EQ(source.flushed(), Records{});
  source.flags(source.controller).clear(Flags::muted);
  source.controller->readyIs(true);
  // The three old debts and the new change each appear exactly once. Their order is left open.
  EXPECT_THAT(source.flushed(),
              testing::UnorderedElementsAre(open(controllerId, 389, piece("slot 1")),
                                            causeRecord(1, 1), sized(controllerId, 403, u8(1)),
                                            sized(controllerId, 406, u8(1))));
}

TEST(ConfigGates, AReceivedValueSilencesOnlyItsOwnEcho) {
  Replica replica;
  auto const listener = Zix::make<Listener>(replica.controller);
  // Changes ready while the received cause is still being applied. That change is the listener's
  // own and must go out, whereas the cause must not be sent back.
  listener->then = [&] { replica.controller->readyIs(true); };
  replica.receive({causeRecord(1, 1)});
  EXPECT_EQ(replica.flushed(), Records{sized(controllerId, 406, u8(1))});

  // A value that the entity holds already has no echo that could use up the flag.
  replica.receive({causeRecord(1, 1)});
  // If the repeated record had left the echo flag set, this change would be swallowed.
  replica.controller->readyIs(false);
  EXPECT_EQ(replica.flushed(), Records{sized(controllerId, 406, u8(0))});
  // Heard once for two records, because the second brought no new value.
  EXPECT_THAT(listener->heard, testing::ElementsAre("reloadCause 1"));
}

}  // namespace
