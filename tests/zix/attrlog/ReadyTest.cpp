// When `take` gives a root.

#include <support/Link.h>
#include <support/Records.h>
#include <support/Trees.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using namespace Hardware;
using namespace Hardware::Ucd9012;
using namespace Support;

struct StreamReady : testing::TestWithParam<FlowControl> {};
INSTANTIATE_TEST_SUITE_P(AnyFlowControl, StreamReady, testing::ValuesIn(flowControls));

TEST_P(StreamReady, ARootIsListedOnArrivalAndTakenOnceAllBelowItHasCome) {
  for (bool const isAttached : {false, true}) {
    SampleTrees const trees;
    Link link({.flowControl = GetParam(), .limits = {.outputBufferSize = 300}});
    // The second round receives into a tree that the far end already has.
    if (isAttached) link.b.attach(configFactory("config"));
    trees.offerOn(link.a, Access::writable);

    Zix::Ptr<Config> replica;
    bool wasListedEarlier = false;
    // The stream is drained first and then fed in record by record, so that `take` can be asked
    // after each one.
    for (Record const& record : decode(drain(link.a))) {
      link.b.receive(encode({record}));
      if (replica) continue;
      replica = link.b.take<Config>("config");
      // All four roots are listed while the config cannot be taken yet.
      wasListedEarlier |= !replica && link.b.roots().size() == 4;
      if (!replica) continue;
      EXPECT_EQ(describe(*replica), describe(*trees.config));
      // Written as soon as the receiver can, with other records possibly still to come. Those must
      // not undo the changes, and the source must get them.
      replica->realPsocControllerIs("mine", "", nullptr, nullptr, nullptr);
      replica->realPsocController("psoc")->voltageRailIs(1, nullptr, nullptr);
    }
    link.settle();
    EXPECT_TRUE(wasListedEarlier);
    EXPECT_TRUE(trees.config->realPsocController("mine"));
    EXPECT_EQ(describe(*replica), describe(*trees.config));
  }
}

TEST_P(StreamReady, NeitherASourceThatNeverRestsNorAWaitingReferencePutsItOff) {
  using Change = std::function<void(Config&, ControllerConfig&, unsigned turn)>;
  // Over 3000 characters, five times the output buffer of 600 bytes, and different in each turn.
  auto const longText = [](unsigned turn) { return std::to_string(turn) + std::string(3000, '.'); };
  std::pair<char const*, Change> const cases[] = {
      {"references that wait",
       [](Config& config, ControllerConfig& c, unsigned) {
         // Neither target is ever offered, so both references wait for good.
         config.controllerIs(Zix::make<ControllerConfig>("never", "", nullptr, nullptr, nullptr));
         c.voltageRail(3)->sensorMibIs(Zix::make<EntityMib::Sensor>("never"));
       }},
      {"a number that fills the output",
       [](Config&, ControllerConfig& c, unsigned turn) {
         // The values run on, 50 to 99 in turn 1 and 100 to 149 in turn 2, so each is a real
         // change.
         for (unsigned n = 0; n < 50; ++n) c.generationIdTemperatureIs(turn * 50 + n);
       }},
      {"texts longer than the output",
       [&](Config&, ControllerConfig& c, unsigned turn) {
         c.locationIs(longText(turn));
         c.diagCommandConfig()->parameterIs(1, longText(turn));
       }},
      {"members of a collection",
       [](Config&, ControllerConfig& c, unsigned turn) {
         // The same 50 keys are written in each turn, with the turn as part of the value.
         for (unsigned key = 0; key < 50; ++key) c.reloadCauseIs(key, {none, gpio, turn, false});
       }},
      {"a collection that outruns its walk",
       [](Config&, ControllerConfig& c, unsigned turn) {
         // The new keys lie beyond the earlier ones, 120 to 139 in turn 1 and 140 to 159 in turn
         // 2, so a walk in key order finds more ahead of it each time.
         for (unsigned n = 0; n < 20; ++n) c.psocReloadCauseIs(100 + turn * 20 + n, {});
       }},
      {"children that come, go and are announced again",
       [](Config& config, ControllerConfig& c, unsigned turn) {
         config.realUcd9012ControllerNotify(c.name());
         config.realPsocControllerDel(std::to_string(turn - 1));
         config.realPsocControllerIs(std::to_string(turn), "", nullptr, nullptr, nullptr);
         c.diagModeConfig("mode")->diagCommandConfigIs(std::to_string(turn));
       }},
  };
  for (auto const& [name, change] : cases) {
    SCOPED_TRACE(name);
    SampleTrees const trees;
    auto const controller = trees.config->controller("ucd9012");
    Link link({.flowControl = GetParam(), .limits = {.outputBufferSize = 600}});
    trees.offerOn(link.a, Access::readOnly);
    for (unsigned turn = 1; !link.b.take<Config>("config"); ++turn) {
      // Makes a root that is put off for good fail the test instead of hanging it.
      ASSERT_LT(turn, 1000U);
      change(*trees.config, *controller, turn);
      link.a.flush();
      // Only what one flush has written is carried over, and the source changes again before the
      // next.
      link.b.receive(takeOutput(link.a));
    }
    // The last attribute of each, and what has been changing, are there.
    auto const copy = link.b.take<Config>("config")->controller("ucd9012");
    // The source may be ahead of the copy at this point, so single attributes are checked and not
    // the whole description.
    EXPECT_TRUE(copy->debugPowerOff());
    EXPECT_EQ(copy->diagCommandConfig()->epoch(), 4U);
    EXPECT_FALSE(copy->location().empty() || copy->diagCommandConfig()->parameter(1).empty());
    link.settle();
    // References whose targets never come keep the two trees different, so there is nothing to
    // compare.
    if (link.a.waits()) continue;
    EXPECT_TRUE(describe(*link.b.take<Config>("config")) == describe(*trees.config));
  }
}

TEST_P(StreamReady, ItWaitsForWhatWasThereAtTheOfferHoweverThatChangesMeanwhile) {
  auto const config = configFactory("config");
  for (int n = 0; n < 20; ++n) {
    config->realPsocControllerIs(std::to_string(n), "", nullptr, nullptr, nullptr)->readyIs(true);
  }
  Link link({.flowControl = GetParam(), .limits = {.outputBufferSize = 300}});
  link.a.offer(config, Access::readOnly);
  for (int turn = 0; !link.b.take<Config>("config"); ++turn) {
    link.a.flush();
    link.b.receive(takeOutput(link.a));
    // Announces the 20 original children again and adds 20 more, 100 to 119 in turn 0 and 120 to
    // 139 in turn 1. The source never rests, yet the original children have to be enough for the
    // root to be given.
    for (int n = 0; n < 20; ++n) {
      config->realPsocControllerNotify(std::to_string(n));
      config->realPsocControllerIs(std::to_string(100 + turn * 20 + n), "", nullptr, nullptr,
                                   nullptr);
    }
  }
  for (int n = 0; n < 20; ++n) {
    auto const copy = link.b.take<Config>("config")->realPsocController(std::to_string(n));
    // The child alone is not enough: the `ready` that was set before the offer must have come with
    // it.
    EXPECT_TRUE(copy && copy->ready()) << n;
  }
}

TEST_P(StreamReady, BehindARelayThatOffersOnArrivalItWaitsForTheSource) {
  SampleTrees const trees;
  Link up({.flowControl = GetParam()});
  Link down({.flowControl = GetParam()});
  up.a.offer(trees.status, Access::writable);
  for (Record const& record : decode(drain(up.a))) {
    // Asked before each upstream record, the last one included, so the far end can give the root
    // only when the relay has read them all.
    EXPECT_FALSE(down.b.take<Status>("status"));
    up.b.receive(encode({record}));
    // 3 is the id of the only root offered upstream. The relay passes its copy on at once, when
    // hardly anything below it has come.
    if (record == offer(3, true)) down.a.offer(up.b.roots().front(), Access::writable);
    down.settle();
  }
  EXPECT_EQ(describe(*down.b.take<Status>("status")), describe(*trees.status));
}

/// A relay that offers downstream what its upstream offers it, as soon as it arrives.
struct StreamReadyRelay : testing::TestWithParam<std::tuple<FlowControl, std::size_t>> {};
INSTANTIATE_TEST_SUITE_P(AnyFlowControlAndReadSize, StreamReadyRelay,
                         testing::Combine(testing::ValuesIn(flowControls),
                                          testing::Values(1, 500, 4096)));

TEST_P(StreamReadyRelay, ItGivesARelayedRootOnlyOnceTheRelaysCopyIsCompleteThoughItsUpstreamIsCut) {
  auto const [flowControl, readSize] = GetParam();
  auto const config = configFactory("config");
  // 60 locations of 300 characters make 18'000 bytes, several times the output buffer of 4096, so
  // a stream cut in half leaves many of them out.
  for (int n = 0; n < 60; ++n) {
    config->realUcd9012ControllerIs(std::to_string(n), "", nullptr, nullptr, nullptr)
        ->locationIs(std::string(300, '.'));
  }
  EndpointOptions const options{.flowControl = flowControl, .limits = {.outputBufferSize = 4096}};
  auto up = std::make_unique<Link>(options);
  std::vector<std::unique_ptr<Link>> downs;
  downs.push_back(std::make_unique<Link>(options));
  auto const own = statusFactory("own");
  downs.front()->a.offer(own, Access::readOnly);

  Zix::Ptr<Config> relayed;
  std::optional<std::size_t> takenTooEarly;  // how many locations a far end then had
  auto const settleDownstream = [&] {
    for (auto const& down : downs) {
      down->settle();
      auto const far = down->b.take<Config>("config");
      // It is too early if a far end gives the config while the relay has no upstream, or has one
      // whose own copy cannot be taken yet.
      if (far && !(up && up->b.take<Config>("config")) && !takenTooEarly) {
        takenTooEarly = 0;
        for (auto const& controller : far->realUcd9012ControllerMap()) {
          if (!controller.location().empty()) ++*takenTooEarly;
        }
      }
    }
  };
  auto const relay = [&](Bytes const& bytes) {
    for (std::size_t at = 0; at < bytes.size(); at += readSize) {
      up->b.receive(std::span(bytes).subspan(at, std::min(readSize, bytes.size() - at)));
      // Happens once, after the first read that brings the root. When a new upstream takes over,
      // `relayed` is already set and the earlier offers go on serving.
      if (!relayed && !up->b.roots().empty()) {
        relayed = Zix::ptrCast<Config>(up->b.roots().front());
        downs.front()->a.offer(relayed, Access::readOnly);
      }
      settleDownstream();
    }
  };
  up->a.offer(config, Access::readOnly);
  Bytes const first = drain(up->a);
  // Only the first half of the bytes gets through, and the cut may fall inside a record.
  relay(Bytes(first.begin(), first.begin() + static_cast<std::ptrdiff_t>(first.size() / 2)));
  ASSERT_TRUE(relayed);

  // While no upstream serves the relayed root, the far ends wait for it, and only for it. One that
  // is offered it only now waits too.
  std::vector<Zix::Ptr<Zix::Entity>> const held = up->b.replicas();
  // The replicas were listed before this, since the list comes from the endpoint that now goes.
  // The pointers keep them alive for the next upstream to continue in.
  up.reset();
  downs.push_back(std::make_unique<Link>(options));
  downs.back()->a.offer(relayed, Access::readOnly);
  settleDownstream();
  // This root has its source in the test and is complete, so the config that waits on the same
  // link must not hold it up.
  EXPECT_TRUE(downs.front()->b.take<Status>("own"));

  up = std::make_unique<Link>(options);
  for (auto const& replica : held) up->b.attach(replica);
  up->a.offer(config, Access::readOnly);
  relay(drain(up->a));
  settleDownstream();
  EXPECT_EQ(takenTooEarly, std::nullopt);
  // The attached copy has been completed in place and not replaced, which the offers made
  // downstream depend on.
  EXPECT_EQ(up->b.take<Config>("config"), relayed);
  for (auto const& down : downs) {
    auto const far = down->b.take<Config>("config");
    ASSERT_TRUE(far);
    EXPECT_EQ(describe(*far), describe(*config));
  }
}

TEST_P(StreamReady, ALaterChildThatHoldsNothingUndoesNothingThatTheReceiverWritesIntoIt) {
  auto const status = statusFactory("status");
  Link link({.flowControl = GetParam()});
  auto const replica = link.mirror(status);
  auto const controller = status->realPsocControllerIs("c");
  // The records are drained while the child is still empty at the source. The receiver writes into
  // its copy between two of them, and those that follow, which know of no content, must not take
  // "mine" out again.
  for (Record const& record : decode(drain(link.a))) {
    link.b.receive(encode({record}));
    if (record.recordCode == 151) replica->realPsocController("c")->diagModeStatusIs("mine");
  }
  link.settle();
  EXPECT_TRUE(controller->diagModeStatus("mine"));
  EXPECT_EQ(describe(*replica), describe(*status));
}

TEST(StreamReadyAttached, AReplicaIsNotReadOnlyBetweenItsOrphanRecordAndItsOffer) {
  // Gives a descriptor that outlives the temporary config it was made in, so that it can be
  // offered or attached as a root.
  auto const newBus = [] {
    return configFactory("gone")->quilDescIs("bus", nullptr, 1, 2, 3, addrSizeNone, false,
                                             delayNone, delayNone, false, timeoutLong, 4);
  };
  // It is known at its offer, or before that by its holder.
  for (bool const isHeld : {false, true}) {
    auto const bus = newBus();
    auto const attached = newBus();
    Link link;
    link.a.offer(bus, Access::writable);
    link.b.attach(attached);
    if (isHeld) {
      // The holder is built on the bus and follows it at both ends, under the same name.
      link.a.offer(Zix::make<ControllerConfig>("c", "", bus, nullptr, nullptr), Access::writable);
      link.b.attach(Zix::make<ControllerConfig>("c", "", attached, nullptr, nullptr));
    }
    for (std::uint8_t n = 10; Record const& record : decode(drain(link.a))) {
      link.b.receive(encode({record}));
      // Until the root is listed, the receiver keeps writing new values, 11, 12 and so on, into
      // the attached bus. That must not be taken for a change of a read-only replica, which would
      // stop the stream.
      if (link.b.roots().empty()) attached->busIdIs(++n);
    }
    link.settle();
    EXPECT_EQ(link.b.take<QuilDesc>("bus"), attached);
    // Only agreement between the ends is asked for, not whose value wins.
    EXPECT_EQ(attached->busId(), bus->busId());
  }
}

}  // namespace
