// What a flush writes and returns, and how it resynchronises a collection.

#include <support/ConfigEnds.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace Support;
using namespace Support::ConfigEnds;

/// Makes the controller owe every attribute from `start` on, and drops what it has written.
Zix::Ptr<Adapter> oweFrom(Source& source, Zix::AttributeId start) {
  // Has to run before the debt is created, because a flush afterwards would pay off the very
  // records that the caller wants to see.
  source.flushed();
  Zix::Ptr<Adapter> adapter = source.adapter(source.controller);
  adapter->streamDemuxer()->scheduler().createFlowOut(*adapter, start);
  return adapter;
}

// Bytes that one begin or end marker takes in the output. SetUp of ConfigResyncStopped adds this
// up with causeSize to leave exact room, so both must follow any change of the record layout.
constexpr std::size_t markerSize = 29;
constexpr std::size_t causeSize = 41;

// Calls handleAttrFlowOut directly, with room for one record, so that each row shows what a single
// call writes and where the next one has to start.
TEST(ConfigFlush, ReturnsWhereToGoOnAndZeroOnlyIfNothingIsOwed) {
  struct Case {
    char const* what;
    void (*change)(ControllerConfig&);
    // The first attribute that the call may send. Debts below it stay unsent but still show in the
    // result, such as 388 for a start of 401.
    Zix::AttributeId start;
    std::size_t records;
    Zix::AttributeId resume;
  };
  // After isMainController (388) a full output ends the call with the next id, 389, although
  // nothing more is owed, whereas behind a text or a collection the result is 0 unless a debt is
  // left. Of the 40000 characters one record goes out, so 389 itself comes back. The reference
  // whose target has no id also holds up ready behind it: no record, and 400.
  Case const cases[]{
      {"full behind a scalar", [](auto& c) { c.isMainControllerIs(true); }, 0, 1, 389},
      {"full behind the base's last", [](auto& c) { c.controllerStateIs(c.stateEnabled); }, 0, 1,
       386},
      {"full behind the last attribute", [](auto& c) { c.debugPowerOffIs(true); }, 0, 1, 0},
      {"full behind a text", [](auto& c) { c.locationIs("x"); }, 0, 1, 0},
      {"full behind a text, more owed", [](auto& c) { c.locationIs("x"), c.readyIs(true); }, 0, 1,
       390},
      {"full inside a text", [](auto& c) { c.locationIs(std::string(40000, 'x')); }, 0, 1, 389},
      {"full behind a collection", [](auto& c) { c.reloadCauseIs(1, {}); }, 0, 1, 0},
      {"full inside a collection", [](auto& c) { c.reloadCauseIs(1, {}), c.reloadCauseIs(2, {}); },
       0, 1, 392},
      {"a reference without a target's id",
       [](auto& c) { c.kernelPanicEepromWpIs(Zix::make<Fru::Gpo>("new")), c.readyIs(true); }, 0, 0,
       400},
      {"a scalar below the start", [](auto& c) { c.isMainControllerIs(true); }, 401, 0, 388},
      {"a base's scalar below the start", [](auto& c) { c.autoStartPowerProgramIs(true); }, 386, 0,
       262},
      {"a start behind all attributes", [](auto& c) { c.reloadCauseIs(1, {}); }, 0x7fffffff, 0,
       392},
  };
  for (FlowControl const flowControl : {FlowControl::stream, FlowControl::adapter}) {
    for (Case const& each : cases) {
      SCOPED_TRACE(each.what);
      Source source({.flowControl = flowControl});
      // A stalled output turns the change into a debt, which gives the direct call below something
      // to send.
      source.stall();
      each.change(*source.controller);
      // Emptied only after the change, since an adapter with its own flow control would send the
      // change at once if there were room.
      source.written();
      source.leaveRoom(roomForOneRecord);
      Zix::Ptr const adapter = source.adapter(source.controller);
      EXPECT_EQ(adapter->handleAttrFlowOut(each.start), each.resume);
      EXPECT_EQ(source.written().size(), each.records);
      // Has to hold for the calls that stop early as well as for those that finish.
      EXPECT_FALSE(adapter->isFlushing());
    }
  }
}

// The first flush has room for 403 only and stops before 406. The change of 388 then lies below
// the point reached, so it goes out last, after 406, instead of being lost.
TEST(ConfigFlush, WhatIsMarkedBehindItsBackGoesOutAndThenTheStreamIsQuiet) {
  for (FlowControl const flowControl : flowControls) {
    Source source({.flowControl = flowControl});
    source.stall();
    source.controller->configReadyIs(true);
    source.controller->readyIs(true);
    source.written();
    source.leaveRoom(roomForOneRecord);
    source.endpoint.flush();
    source.controller->isMainControllerIs(true);

    EXPECT_EQ(source.flushed(),
              (Records{sized(controllerId, 403, u8(1)), sized(controllerId, 406, u8(1)),
                       sized(controllerId, 388, u8(1))}));
    // With the last debt paid, neither a flow nor a reason to wait may remain.
    EXPECT_FALSE(source.adapter(source.controller)->flowOut());
    EXPECT_FALSE(source.endpoint.waits());
  }
}

TEST(ConfigResync, SendsTheMembersInTheContainersOrderBetweenTheMarkers) {
  Source source;
  // Inserted in falling order but expected in rising order. The key 0x80000000 comes last, which
  // holds only if keys are compared as unsigned numbers.
  for (unsigned const key : {0x80000000U, 7U, 3U}) source.controller->reloadCauseIs(key, cause(1));
  for (unsigned key = 0; key < 8; ++key) source.controller->externalVoltageRailIs(key, {1, 2});
  oweFrom(source, 392);
  Records const records = source.flushed();

  EXPECT_EQ(only(392, records),
            (Records{beginMarker(controllerId, 392), causeRecord(3, 1), causeRecord(7, 1),
                     causeRecord(0x80000000, 1), endMarker(controllerId, 392)}));
  Records hashed{beginMarker(controllerId, 395)};
  // The order of the hashed container: the three-bit keys sorted by their bits read backwards, so
  // that 4 (100) comes second and 1 (001) fifth.
  for (unsigned const key : {0U, 4U, 2U, 6U, 1U, 5U, 3U, 7U}) {
    hashed.push_back(open(controllerId, 395, u32(key) + u8(1) + u8(2)));
  }
  EXPECT_EQ(only(395, records), hashed + Records{endMarker(controllerId, 395)});
  // The debt starts at 392, so nothing with a lower id may come first.
  EXPECT_EQ(records.front().attributeId, 392);
}

/// A resynchronisation of five members that has found room for three.
struct ConfigResyncStopped : testing::Test {
  void SetUp() override {
    for (unsigned key = 1; key <= 5; ++key) source.controller->reloadCauseIs(key, cause(1));
    adapter = oweFrom(source, 392);
    // The marker and two members take 29 + 2 * 41 = 111 bytes. That leaves exactly
    // roomForOneRecord, which still admits the third member and no fourth.
    source.leaveRoom(roomForOneRecord + markerSize + 2 * causeSize);
    ASSERT_EQ(adapter->handleAttrFlowOut(0), 392);
    ASSERT_EQ(source.written(), firstThree);
  }

  Source source;
  Zix::Ptr<Adapter> adapter;
  Records const firstThree{beginMarker(controllerId, 392), causeRecord(1, 1), causeRecord(2, 1),
                           causeRecord(3, 1)};
  // Has no second begin marker, because going on belongs to the same resynchronisation.
  Records const rest{causeRecord(4, 1), causeRecord(5, 1), endMarker(controllerId, 392)};
};

TEST_F(ConfigResyncStopped, GoesOnAtItsBookmarkAndEndsEvenIfTheLastMemberFillsTheOutput) {
  // Member 4 takes the extra 41 bytes and member 5 the rest. The end marker must still go out in
  // the same call, which then returns 393 and not 392.
  source.leaveRoom(roomForOneRecord + causeSize);
  EXPECT_EQ(adapter->handleAttrFlowOut(392), 393);
  EXPECT_EQ(source.written(), rest);
}

TEST_F(ConfigResyncStopped, SendsChangesAheadOfItInPassingAndTheOthersAfterItsEnd) {
  source.controller->reloadCauseDel(4);
  source.controller->reloadCauseIs(5, cause(2));
  source.controller->reloadCauseIs(1, cause(2));
  // Member 5 lies ahead of the bookmark and is sent once, with its new value. Member 1 has been
  // passed, so its change waits for the end marker. The removal of 4 is sent too, although the
  // peer was not sent that member in this round.
  EXPECT_EQ(only(392, source.flushed()),
            (Records{causeRecord(5, 2), endMarker(controllerId, 392), causeRecord(1, 2),
                     open(controllerId, -392, u32(4))}));
}

TEST_F(ConfigResyncStopped, LendsItsBookmarkToNoOtherCollection) {
  source.controller->pageFaultCauseIs(1, {});
  source.controller->pageFaultCauseIs(9, {});
  // Starting at 394 passes over the unfinished 392, which is why 392 is returned. The other
  // collection is sent whole, between its own markers.
  EXPECT_EQ(adapter->handleAttrFlowOut(394), 392);
  std::string const zeros = u32(0) + u32(0) + u32(0);
  EXPECT_EQ(only(394, source.written()),
            (Records{beginMarker(controllerId, 394), open(controllerId, 394, u32(1) + zeros),
                     open(controllerId, 394, u32(9) + zeros), endMarker(controllerId, 394)}));
  EXPECT_EQ(only(392, source.flushed()), rest);
}

TEST_F(ConfigResyncStopped, BeginsAgainOnceItsStateIsFreed) {
  // Freeing the state loses the position but not the debt, so members 1 to 3 are sent a second
  // time, behind a new begin marker.
  adapter->freeResyncState(adapter->flowOut());
  EXPECT_EQ(only(392, source.flushed()), firstThree + rest);
}

}  // namespace
