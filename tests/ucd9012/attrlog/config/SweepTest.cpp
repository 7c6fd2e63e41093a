// The receiving side of a resynchronisation: what the peer does not send again is deleted.

#include <support/ConfigEnds.h>
#include <support/Trees.h>
#include <ucd9012/model/Schema.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <string>

namespace {

using namespace Support;
using namespace Support::ConfigEnds;
using testing::ElementsAre;

// Checks how the receiver of a resynchronisation treats its collections. A begin marker marks the
// members that are there, a record takes the mark off its member, and the end marker deletes those
// still marked. Attribute 135, which this helper builds, does the same for the collections of an
// entity at once, with mode 2 as the begin and mode 0 as the end. Entries bear their marks
// themselves, while a child is also deleted if it is not on the stream. A randomised test compares
// the receiver with a simple model that walks every member.
Record syncMode(std::uint64_t entity, std::uint32_t mode) { return open(entity, 135, u32(mode)); }

// Starts with causes 1, 2 and 3 received from the peer, besides what the tree already holds, such
// as rail 1 and the mode.
struct ConfigSweep : testing::Test {
  ConfigSweep() {
    replica.receive({causeRecord(1, 1), causeRecord(2, 1), causeRecord(3, 1)});
    // The listener has heard the three causes arrive; from here on it holds just what a test
    // brings about.
    listener->heard.clear();
  }

  Replica replica;
  // Declared after the replica, because members are initialised in order of declaration and this
  // one needs the replica's controller.
  Zix::Ptr<Listener> const listener = Zix::make<Listener>(replica.controller);
  Record const begin = beginMarker(controllerId, 392);
  Record const end = endMarker(controllerId, 392);
};

TEST_F(ConfigSweep, EveryCollectionKeepsExactlyWhatComesBetweenTheMarkers) {
  // Builds two members that differ in their key alone: 1 is kept and 2 is dropped.
  auto const both = [](std::uint64_t entity, std::int32_t attribute, std::string const& value) {
    return std::pair(open(entity, attribute, u32(1) + value),
                     open(entity, attribute, u32(2) + value));
  };
  auto const controllers = [](std::int32_t attribute) {
    return std::pair(child(configId, attribute, controllerArguments("a") + u64(31)),
                     child(configId, attribute, controllerArguments("b") + u64(35)));
  };
  // The five bytes cut off are those of str("bus"), so the second bus differs from the first in
  // its name alone. A name of another length in busArguments() would need another offset here.
  std::string const otherBus = str("two") + busArguments().substr(5);
  for (auto const& [kept, dropped] : std::vector<std::pair<Record, Record>>{
           {causeRecord(1, 1), causeRecord(2, 1)},
           both(controllerId, 393, u32(1) + u16(2) + u8(0)),
           both(controllerId, 394, u32(1) + u32(2) + u32(3)),
           both(controllerId, 395, u8(1) + u8(2)),
           both(diagId, 259, piece("text")),
           {railRecord(1, railId), railRecord(2, 31)},
           {child(controllerId, 398, str("mode") + u64(modeId)),
            child(controllerId, 398, str("b") + u64(31))},
           {child(configId, 258, busArguments() + u64(31)),
            child(configId, 258, otherBus + u64(35))},
           {child(configId, 259, controllerArguments("ucd", "Main") + u64(controllerId)),
            controllers(259).second},
           controllers(260),
           controllers(261),
           {open(configId, 262, u64(controllerId)), open(configId, 262, u64(99))},
       }) {
    SCOPED_TRACE(kept);
    // Gives the reference to 99 in the last case a target. Both replicas receive it, so that their
    // entity counts can be compared.
    Records const outsider{
        orphan({"Hardware::Ucd9012::ControllerConfig"}, controllerArguments("outsider"), 99)};
    Replica model;
    Replica swept(Access::readOnly);
    model.receive(outsider + Records{kept});
    // Both members are there when the begin marks them. The second copy of the kept record takes
    // its mark off, so the end deletes the dropped one alone and the tree equals that of the
    // model, which never saw it.
    swept.receive(outsider + Records{kept, dropped, beginMarker(kept.entityId, kept.attributeId),
                                     kept, endMarker(kept.entityId, kept.attributeId)});
    EXPECT_EQ(describe(*swept.config), describe(*model.config));
    // A dropped child has to leave the stream as well as the tree.
    EXPECT_EQ(swept.endpoint.entityCount(), model.endpoint.entityCount());
    // The peer asked for the sweep by its markers, so the deletions are not reported back to it.
    EXPECT_EQ(swept.flushed(), Records{});
  }
}

TEST_F(ConfigSweep, ABeginMarkerMarksAgainWhatHasLostItsMarkSinceTheLastOne) {
  struct Case {
    char const* what;
    std::int32_t attribute;
    std::function<void(Replica&)> meanwhile;
    std::function<bool(Replica const&)> isThere;
  };
  auto const hasCause = [](unsigned key) {
    return
        [key](Replica const& at) { return at.controller->reloadCauseMap().find(key) != nullptr; };
  };
  auto const hasMode = [](Replica const& at) {
    return at.controller->diagModeConfig("mode") != nullptr;
  };
  Case const cases[] = {
      {"an entry that comes again", 392, [](Replica& at) { at.receive({causeRecord(2, 1)}); },
       hasCause(2)},
      {"an entry that comes anew", 392, [](Replica& at) { at.receive({causeRecord(5, 1)}); },
       hasCause(5)},
      {"an entry made here", 392, [](Replica& at) { at.controller->reloadCauseIs(7, cause(7)); },
       hasCause(7)},
      {"a child that comes again", 398,
       [](Replica& at) { at.receive({child(controllerId, 398, str("mode") + u64(modeId))}); },
       hasMode},
      {"a child announced by this end", 398,
       [](Replica& at) {
         // Makes this end announce a child that the peer already knows. The flush sends the
         // announcement, which takes the mark off just as a record from the peer would.
         at.controller->diagModeConfigNotify("mode");
         at.flushed();
       },
       hasMode},
      {"a child made here", 390,
       [](Replica& at) {
         at.controller->voltageRailIs(2, nullptr, nullptr);
         at.flushed();
       },
       [](Replica const& at) { return at.controller->voltageRail(2) != nullptr; }},
  };
  for (Case const& each : cases) {
    SCOPED_TRACE(each.what);
    Replica at;
    // For the first case this begin marks cause 2, the record that follows takes the mark off, and
    // the second begin must put it back, or the end would leave the cause there. A receiver that
    // took the collection for marked already would fail here.
    at.receive({causeRecord(2, 1), beginMarker(controllerId, each.attribute)});
    each.meanwhile(at);
    // Without this check the last expectation would also hold for a member that was never there.
    ASSERT_TRUE(each.isThere(at));
    at.receive(
        {beginMarker(controllerId, each.attribute), endMarker(controllerId, each.attribute)});
    EXPECT_FALSE(each.isThere(at));
  }
}

// The begin marks 1, 2 and 3, and the record takes the mark off 2. The abort deletes nothing but
// leaves 1 and 3 marked, so a later end without a new begin still deletes them. The record of
// cause 2 equals what is held, so the listener hears nothing of it.
TEST_F(ConfigSweep, AnAbortTakesNoMarkOffAndTheEndDeletesInOrderOfKey) {
  replica.receive({begin, causeRecord(2, 1), abortMarker(controllerId, 392)});
  EXPECT_THAT(listener->heard, ElementsAre());
  replica.receive({end});
  EXPECT_THAT(listener->heard, ElementsAre("reloadCause 1", "reloadCause 3"));
}

// newVoltageRail tells nobody, so rail 2 never gets onto the stream and the end deletes it without
// a mark. Rail 1 is on the stream and unmarked, and the three causes are unmarked entries, so they
// stay.
TEST_F(ConfigSweep, AnEndWithoutABeginDeletesOnlyChildrenThatAreNotOnTheStream) {
  replica.controller->newVoltageRail(2, nullptr, nullptr);
  replica.receive({end, endMarker(controllerId, 390)});
  EXPECT_THAT(listener->heard, ElementsAre("voltageRail 2"));
}

// The first end finds nothing to delete. The receiver must not conclude from that that the next
// one can be skipped, since a child may be made in between without any notice.
TEST_F(ConfigSweep, AnEndThatFoundNothingLeavesTheNextToFindAChildThatIsNotOnTheStream) {
  replica.receive({endMarker(controllerId, 390)});
  replica.controller->newVoltageRail(2, nullptr, nullptr);
  replica.receive({endMarker(controllerId, 390)});
  EXPECT_THAT(listener->heard, ElementsAre("voltageRail 2"));
}

/// An entry bears its mark itself, so a source that two receivers may change has one mark for
/// both.
TEST(ConfigSweepOfTwoStreams, WhatOneStreamDoesToTheMarkOfAnEntryTheOtherSees) {
  // Records are built from an id, because the controller may have another id on the second stream
  // than on the first.
  struct Case {
    char const* what;
    Records (*atFirst)(std::uint64_t controller);  ///< records of the first stream, then these
    Records (*atSecond)(std::uint64_t controller);
    Records (*atSecondThen)(std::uint64_t controller);
  };
  auto const none = [](std::uint64_t) { return Records{}; };
  Case const cases[] = {
      {"a begin on one, an end on the other",
       [](std::uint64_t) { return Records{endMarker(controllerId, 392)}; },
       [](std::uint64_t id) { return Records{beginMarker(id, 392)}; }, none},
      {"kept by one, marked again by the other",
       [](std::uint64_t) { return Records{causeRecord(2, 1)}; },
       [](std::uint64_t id) { return Records{beginMarker(id, 392)}; },
       [](std::uint64_t id) { return Records{beginMarker(id, 392), endMarker(id, 392)}; }},
  };
  for (Case const& each : cases) {
    SCOPED_TRACE(each.what);
    Source source;
    for (unsigned key : {1U, 2U, 3U}) source.controller->reloadCauseIs(key, cause(1));
    source.flushed();
    Endpoint second(Side::first);
    // The targets of references are offered ahead of the tree, so that none of its references has
    // to wait.
    second.offer(source.gpo, Access::writable);
    second.offer(source.sensor, Access::writable);
    second.offer(source.config, Access::writable);
    drain(second);
    std::uint64_t const there = idOn(second, source.controller);

    // An end that found nothing must not make this stream ignore its next one, because the other
    // stream can set marks in between.
    source.receive({endMarker(controllerId, 392)});  // finds nothing marked
    // The order matters. In the second case the other stream marks 1, 2 and 3, the first stream's
    // record takes the mark off 2, and then the other stream's new begin has to notice that 2
    // needs its mark again before its end deletes the three.
    second.receive(encode(each.atSecond(there)));
    source.receive(each.atFirst(controllerId));
    second.receive(encode(each.atSecondThen(there)));
    EXPECT_TRUE(source.controller->reloadCauseMap().empty());
  }
}

TEST_F(ConfigSweep, AListenerMayChangeTheCollectionMeanwhileAndItsChangesAreSent) {
  listener->then = [&] {
    // Acts on the first notice alone. The changes below are heard as well and would otherwise lead
    // back in here without end.
    if (listener->heard.size() != 1) return;
    replica.controller->reloadCauseDel(2);
    replica.controller->reloadCauseIs(1, cause(9));
  };
  replica.receive({begin, end});
  EXPECT_EQ(replica.controller->reloadCauseMap().size(), 1U);
  EXPECT_EQ(replica.controller->reloadCause(1), cause(9));
  // The end deletes 1, and the listener then removes 2 and puts 1 back with another value, while 3
  // falls to the sweep. Just the listener's two changes are sent; what the markers themselves
  // deleted is not.
  EXPECT_EQ(replica.flushed(), (Records{open(controllerId, -392, u32(2)), causeRecord(1, 9)}));
}

TEST_F(ConfigSweep, AListenerThatKeepsPuttingAChildBackCannotHangIt) {
  // The rail that is put back is not on the stream, so the end finds it again each time it looks.
  // The receiver has to give up with a refusal instead of going on.
  listener->then = [&] { replica.controller->newVoltageRail(1, nullptr, nullptr); };
  EXPECT_THAT(replica.refusalOf({beginMarker(controllerId, 390), endMarker(controllerId, 390)}),
              testing::HasSubstr("keeps putting back"));
}

/// Each member's key, and whether it bears a mark.
using Marks = std::map<unsigned, bool>;

// The order is used as an index: the random test casts a number from 0 to 2 to this type and picks
// the sign for its log by it.
enum class Change { replace, assign, remove };

/// A collection of entries on a replica, and what changes it there.
struct Entries {
  // Names the collection in the messages of a failure.
  char const* what;
  std::uint64_t entity;
  std::int32_t attribute;
  /// The peer's record of the member of `key` with the `n`th of many values.
  std::function<Record(unsigned key, unsigned n)> record;
  /// `newX`, which puts a new member in the place of any other and tells nobody; `xIs`, which
  /// changes a member that is there in place; or `xDel`.
  std::function<void(Replica&, Change, unsigned key, unsigned n)> change;
  // Reads the marks from the members themselves, as a walk over the whole collection.
  std::function<Marks(Replica const&)> marks;
};

// Fills in an Entries from A, which supplies the id and the operations of one attribute. `value`
// and `bytes` must describe the same nth value, one as an object and the other as it travels, or a
// record and a local change with the same n would differ. `owner` finds the entity on whichever
// replica is passed in, so one Entries serves many replicas.
template <class A>
Entries entries(char const* what, std::uint64_t entity, auto owner, auto value,
                std::string (*bytes)(unsigned n)) {
  return {what,
          entity,
          A::id,
          [=](unsigned key, unsigned n) { return open(entity, A::id, u32(key) + bytes(n)); },
          [=](Replica& at, Change change, unsigned key, unsigned n) {
            // The owner comes from a const Replica but is itself open to change, so reading marks
            // and making changes share one accessor.
            auto& of = owner(at);
            if (change == Change::replace) A::make(of, key, value(n));
            if (change == Change::assign) A::set(of, key, value(n));
            if (change == Change::remove) A::del(of, key);
          },
          [=](Replica const& at) {
            Marks marks;
            for (auto const& member : A::field(owner(at))) {
              marks[member.fwkKey()] = member.zixMarkedForDeletion();
            }
            return marks;
          }};
}

/// Every collection of entries of the configuration tree that takes a key: four ordered by it, one
/// hashed.
std::vector<Entries> everyKeyedEntries() {
  using Controller = ControllerConfig::Attr;
  auto const controller = [](Replica const& at) -> ControllerConfig& { return *at.controller; };
  auto const diag = [](Replica const& at) -> Ucd9012DiagConfig& { return *at.diag; };
  return {
      entries<Controller::ReloadCause>(
          "reloadCause", controllerId, controller, cause,
          [](unsigned n) { return u32(powerLoss) + u32(gpio) + u32(n) + u8(0); }),
      entries<Controller::PsocReloadCause>(
          "psocReloadCause", controllerId, controller,
          [](unsigned n) { return PsocCause(none, static_cast<std::uint16_t>(n), false); },
          [](unsigned n) { return u32(none) + u16(static_cast<std::uint16_t>(n)) + u8(0); }),
      entries<Controller::PageFaultCause>(
          "pageFaultCause", controllerId, controller,
          [](unsigned n) { return PageFaultCause(none, n, 3); },
          [](unsigned n) { return u32(none) + u32(n) + u32(3); }),
      entries<Ucd9012DiagConfig::Attr::Parameter>(
          "parameter", diagId, diag,
          [](unsigned n) { return Zix::String8("p" + std::to_string(n)); },
          [](unsigned n) { return piece("p" + std::to_string(n)); }),
      entries<Controller::ExternalVoltageRail>(
          "externalVoltageRail", controllerId, controller,
          [](unsigned n) { return ExternalVoltageRail(static_cast<std::uint8_t>(n), 1); },
          [](unsigned n) { return u8(static_cast<std::uint8_t>(n)) + u8(1); }),
  };
}

/// Runs `then` once, with the key of the next member of a collection of entries that it hears of.
class EntryListener {
 public:
  // Both notifiees get a reference to the one `then`, so whichever hears first uses it up for
  // both. The listener must therefore stay where it was made.
  explicit EntryListener(Replica const& at)
      : controller_(Zix::make<OfController>(at.controller, then)),
        diag_(Zix::make<OfDiag>(at.diag, then)) {}

  // Has to be declared ahead of the two notifiees, which bind to it while they are constructed.
  std::function<void(unsigned key)> then;

 private:
  template <class Notifiee>
  struct Of : Notifiee {
    Of(auto const& entity, std::function<void(unsigned)>& given) : then(given) {
      this->notifierIs(entity);
      this->isRegisteredNotifieeIs(true);
    }
    void heard(unsigned key) const {
      // Empties `then` before the call, so that the changes the callback makes are not heard by it
      // in turn.
      if (auto const once = std::exchange(then, nullptr)) once(key);
    }
    std::function<void(unsigned)>& then;
  };
  struct OfController : Of<ControllerConfig::Notifiee> {
    using Of::Of;
    void onReloadCause(unsigned key) override { heard(key); }
    void onPsocReloadCause(unsigned key) override { heard(key); }
    void onPageFaultCause(unsigned key) override { heard(key); }
    void onExternalVoltageRail(unsigned key) override { heard(key); }
  };
  struct OfDiag : Of<Ucd9012DiagConfig::Notifiee> {
    using Of::Of;
    void onParameter(unsigned key) override { heard(key); }
  };

  Zix::Ptr<OfController> controller_;
  Zix::Ptr<OfDiag> diag_;
};

/// A begin marker marks every member, whatever came in meanwhile: the peer's end marker is to
/// delete all that it has not sent since.
TEST(ConfigSweepOfEntries, AMemberThatAListenerPutsInIsMarkedByTheNextBegin) {
  for (Entries const& each : everyKeyedEntries()) {
    SCOPED_TRACE(each.what);
    Replica at;
    EntryListener listener(at);
    at.receive({each.record(1, 1), each.record(2, 1), each.record(3, 1)});
    // Puts fresh members without marks in the places of the key just heard of and of 2, a member
    // that the record did not touch.
    listener.then = [&](unsigned key) {
      each.change(at, Change::replace, key, 3);
      each.change(at, Change::replace, 2, 3);
    };
    // The begin marks 1, 2 and 3. The record changes 1, and from within that notice the listener
    // replaces 1 and 2, so just 3 still bears its mark.
    at.receive({beginMarker(each.entity, each.attribute), each.record(1, 2)});
    ASSERT_FALSE(listener.then) << "the listener has heard nothing";
    // A receiver that remembered only the member its own record had touched would mark 1 and miss
    // 2.
    at.receive({beginMarker(each.entity, each.attribute)});
    EXPECT_EQ(each.marks(at), (Marks{{1, true}, {2, true}, {3, true}}));
    at.receive({endMarker(each.entity, each.attribute)});
    EXPECT_EQ(each.marks(at), Marks{});
  }
}

/// Markers, records, and changes by this end's program and by a listener from within its callback,
/// in random order. After each step the marks are those of markers that walk every member: a begin
/// marks them all, an end deletes all that are marked, and a member that is stored has no mark.
TEST(ConfigSweepOfEntries, EveryStepLeavesTheMarksThatAWalkOfEveryMemberWould) {
  constexpr unsigned keys = 5;
  constexpr unsigned steps = 40;
  for (Entries const& each : everyKeyedEntries()) {
    bool agrees = true;  // the first step that does not is enough to see
    for (unsigned seed = 0; seed < 200 && agrees; ++seed) {
      // The sequence of mt19937 is fixed by the standard, so a seed from a failure message gives
      // the same run again. The remainder in `pick` keeps that true, whereas the results of the
      // library's distributions differ between implementations.
      std::mt19937 random(seed);
      auto const pick = [&](unsigned count) { return static_cast<unsigned>(random() % count); };
      Replica at;
      EntryListener listener(at);
      // The model: each key that should be there, with the mark it should bear.
      Marks walked;
      // Rises with each value, so no two changes of a run store the same one. It reaches at most 5
      // + 40 * 4 = 165, one record and three changes by the listener per step, and so still fits
      // the attributes that hold it in 8 bits.
      unsigned n = 0;
      std::string log;
      auto const record = [&](unsigned key) {
        // Has to come before receive(), because the listener runs inside it and its changes edit
        // the model too.
        walked[key] = false;  // stored before a listener hears of it
        at.receive({each.record(key, ++n)});
        // Drops a callback that was not used, which could otherwise fire in a later step that does
        // not expect it.
        listener.then = nullptr;
        // The record takes the mark off the member that holds the key at last.
        if (walked.contains(key)) walked[key] = false;
      };
      // Logged as `+` for a replacement, `=` for an assignment, `-` for a deletion.
      auto const change = [&] {
        auto const what = static_cast<Change>(pick(3));
        unsigned const key = 1 + pick(keys);
        log += " " + std::string(1, "+=-"[static_cast<unsigned>(what)]) + std::to_string(key);
        each.change(at, what, key, ++n);
        if (what == Change::remove) {
          // A replacement is a new member without a mark, and so is an assignment to a key that is
          // not there. An assignment to a member that is there keeps its mark, so the model is
          // left as it is.
          walked.erase(key);
        } else if (what == Change::replace || !walked.contains(key)) {
          walked[key] = false;
        }
      };
      for (unsigned key = 1; key <= keys; ++key) record(key);
      for (unsigned step = 0; step < steps && agrees; ++step) {
        // Of eight outcomes two are a begin, one an end, one a change by this end's program and
        // four a record, so that many records fall between the markers.
        switch (pick(8)) {
          case 0:
          case 1:
            log += "; begin";
            at.receive({beginMarker(each.entity, each.attribute)});
            for (auto& member : walked) member.second = true;
            break;
          case 2:
            log += "; end";
            at.receive({endMarker(each.entity, each.attribute)});
            std::erase_if(walked, [](auto const& member) { return member.second; });
            break;
          case 3:
            log += "; here";
            change();
            break;
          default: {
            unsigned const key = 1 + pick(keys);
            // From none to three changes from within the callback, made in the midst of receiving
            // the record.
            unsigned const meddling = pick(4);
            log += "; record " + std::to_string(key);
            listener.then = [&, meddling](unsigned) {
              for (unsigned done = 0; done < meddling; ++done) change();
            };
            record(key);
          }
        }
        // Sends what the step left to send, so that announcements and their effect on the marks
        // belong to the step that caused them.
        at.flushed();
        Marks const marks = each.marks(at);
        EXPECT_EQ(marks, walked) << each.what << ", seed " << seed << log;
        agrees = marks == walked;
      }
    }
  }
}

TEST_F(ConfigSweep, ASingleChildIsNeverDeletedButKeepsSilentUntilItIsAnnouncedAgain) {
  replica.receive({beginMarker(controllerId, 397), endMarker(controllerId, 397)});
  ASSERT_EQ(replica.controller->diagCommandConfig(), replica.diag);
  // The sweep has left the child in place but stale, so this value is not sent. Once the peer has
  // announced the child again, changes go out as before, which is why the flush holds epoch 2 and
  // not 1.
  replica.diag->epochIs(1);
  replica.receive({child(controllerId, 397, str("diag") + u64(diagId))});
  replica.diag->epochIs(2);
  EXPECT_EQ(replica.flushed(), Records{sized(diagId, 260, u32(2))});
}

TEST_F(ConfigSweep, SyncModeTwoMarksEveryCollectionAndAnyOtherModeSweepsThem) {
  // Mode 2 marks the collections of the controller, and the two records then take the marks off
  // cause 2 and the mode.
  replica.receive({syncMode(controllerId, 2), causeRecord(2, 1),
                   child(controllerId, 398, str("mode") + u64(modeId))});
  EXPECT_THAT(listener->heard, ElementsAre());
  EXPECT_TRUE(replica.flags(replica.diag).any(Flags::staleChild));

  replica.receive({syncMode(controllerId, 0)});
  // Rail 1 was not sent again and goes first, as 390 comes before 392; causes 1 and 3 follow in
  // order of key.
  EXPECT_THAT(listener->heard, ElementsAre("voltageRail 1", "reloadCause 1", "reloadCause 3"));
  EXPECT_EQ(replica.controller->diagModeConfig("mode"), replica.mode);
  // Sending still works after the sweep, and the flush shows that the sweep itself left nothing to
  // send.
  replica.controller->readyIs(true);
  EXPECT_EQ(replica.flushed(), Records{sized(controllerId, 406, u8(1))});
}

TEST_F(ConfigSweep, UnderSyncModeTwoEveryAnnouncedChildSendsItsValues) {
  Source source;
  source.adapter(source.controller)->syncModeIs(Adapter::SyncMode::resynchronising);
  source.controller->diagModeConfigIs("new");
  // Outside this mode a new child that is announced at once brings no values; here they follow the
  // announcement.
  EXPECT_EQ(source.flushed(), (Records{child(controllerId, 398, str("new") + u64(31)),
                                       open(31, 258, u32(0)), sized(31, -259, "")}));
  // The mode set on the sending side does not make that side's own children stale, unlike a mode 2
  // that is received.
  EXPECT_FALSE(source.flags(source.rail).any(Flags::staleChild));
}

TEST_F(ConfigSweep, SyncModeOneIsNotedInTheEntryOfARootsDirectory) {
  using State = Zix::Dir::Entry::State;
  auto const dir = Zix::make<Zix::Dir>("mounts");
  dir->entityIs(replica.config);
  // Neither record may change the state: the first is mode 0 on the root, and the second is mode 1
  // on an entity that is not the root of the directory's entry.
  replica.receive({syncMode(configId, 0), syncMode(controllerId, 1)});
  EXPECT_EQ(dir->entry("config")->state(), State::entered);
  replica.receive({syncMode(configId, 1)});
  EXPECT_EQ(dir->entry("config")->state(), State::synchronised);
}

}  // namespace
