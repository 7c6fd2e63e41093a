#include <support/Link.h>
#include <support/Records.h>
#include <support/Trees.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Hardware;
using namespace Hardware::Ucd9012;
using namespace Support;
using Replicas = std::vector<Zix::Ptr<Zix::Entity>>;

/// What is left at the receiving end of a connection that is cut after at most `size` bytes.
Replicas connect(SampleTrees const& trees, Replicas const& held, std::size_t size = SIZE_MAX) {
  Link link;
  for (auto const& replica : held) link.b.attach(replica);
  trees.offerOn(link.a, Access::readOnly);
  Bytes const bytes = drain(link.a);
  link.b.receive(std::span(bytes).first(std::min(size, bytes.size())));
  return link.b.replicas();
}

template <class T>
Zix::Ptr<T> theOne(Replicas const& replicas) {
  for (auto const& replica : replicas) {
    if (auto typed = Zix::ptrCast<T>(replica)) return typed;
  }
  return nullptr;
}

TEST(StreamReconnect, AttachedReplicasAreMendedAndKeepTheirChildren) {
  SampleTrees const trees;
  Replicas const first = connect(trees, {});
  auto const config = theOne<Config>(first);
  auto const status = theOne<Status>(first);
  auto const controller = config->controller("ucd9012");
  auto const rail = controller->voltageRail(3);

  // Both ends drift while they are apart.
  trees.config->controller("ucd9012")->reloadCauseDel(1);
  trees.config->realPsocControllerDel("psoc");
  trees.status->controller("ucd9012")->diagCommandStatusDel();
  trees.status->controllerDel("ucd9012");
  status->realPsocController("psoc")->firmwareVersionIs("stray");
  status->realPsocControllerIs("stray");

  EXPECT_THAT(connect(trees, first), testing::UnorderedElementsAreArray(first));
  EXPECT_EQ(describe(*config), describe(*trees.config));
  EXPECT_EQ(describe(*status), describe(*trees.status));
  EXPECT_EQ(config->controller("ucd9012"), controller);
  EXPECT_EQ(controller->voltageRail(3), rail);
}

TEST(StreamReconnect, AConnectionThatIsCutAnywhereLosesNoReplica) {
  SampleTrees const trees;
  Replicas const first = connect(trees, {});
  auto const controller = theOne<Config>(first)->controller("ucd9012");
  for (std::size_t size = 0; size < 8000; size += 97) {
    SCOPED_TRACE(size);
    Replicas const left = connect(trees, first, size);
    ASSERT_THAT(left, testing::UnorderedElementsAreArray(first));
    connect(trees, left);
    ASSERT_EQ(describe(*theOne<Config>(first)), describe(*trees.config));
    ASSERT_EQ(describe(*theOne<Status>(first)), describe(*trees.status));
    ASSERT_EQ(theOne<Config>(first)->controller("ucd9012"), controller);
  }
}

TEST(StreamReconnect, AReplicaServesOnlyItsOwnTypeAndName) {
  Link link;
  auto const otherName = statusFactory("other");
  link.b.attach(otherName);
  link.b.attach(configFactory("status"));
  auto const replica = link.mirror(statusFactory("status"));
  EXPECT_TRUE(replica && replica != otherName);
  EXPECT_EQ(link.b.replicas().size(), 3U);
}

TEST(StreamReconnect, ANewChildThatGoesAheadOfItsTurnKeepsNothingOfAStaleOne) {
  auto const status = statusFactory("status");
  auto const replica = statusFactory("status");
  for (int n = 0; n < 20; ++n) status->realUcd9012ControllerIs(std::to_string(n));
  replica->realUcd9012ControllerIs("late")->hwReadyIs(true);
  Link link({.limits = {.outputBufferSize = 400}});
  link.b.attach(replica);
  link.a.offer(status, Access::readOnly);
  link.a.flush();
  Status::_fwkType()->childAttrLogIs(Zix::make<Zix::ZixAttr>("realUcd9012Controller", 258),
                                     status->realUcd9012ControllerIs("late"), link.a.out());
  link.settle();
  EXPECT_EQ(describe(*replica), describe(*status));
}

/// A source, and a receiver that attaches all of `replicas()` to each new connection.
struct StreamReconnectArguments : testing::Test {
  static auto pin(char const* name = "reset") { return Zix::make<Gpio::PinConfig>(name); }
  static Zix::Ptr<SmbusQuil::QuilDesc> addBus(Config& owner) {
    return owner.quilDescIs("bus", Zix::make<SmbusDevice>("device"), 1, 2, 3, addrSizeNone, false,
                            delayNone, delayNone, false, timeoutLong, 4);
  }
  static auto loneController(Zix::Name const& name, Zix::Ptr<QuilDesc> const& descriptor,
                             Zix::Ptr<Gpio::PinConfig> const& reset) {
    return Zix::make<ControllerConfig>(name, "", descriptor, reset, nullptr);
  }

  void reconnect() {
    connect();
    link->settle();
  }
  void connect(EndpointOptions const& options = {}) {
    Replicas const held = link->b.replicas();
    link = std::make_unique<Link>(options);
    for (auto const& replica : held) link->b.attach(replica);
    for (auto const& root : roots) link->a.offer(root, Access::writable);
  }
  Zix::Ptr<Config> replica() const { return link->b.take<Config>("config"); }
  Zix::Ptr<ControllerConfig> lone(Zix::Name const& name) const {
    return link->b.take<ControllerConfig>(name);
  }

  Zix::Ptr<Config> const config = configFactory("config");
  Replicas roots{config};
  std::unique_ptr<Link> link = std::make_unique<Link>();
};

TEST_F(StreamReconnectArguments, RootsStayWhateverTheirArgumentsAreCalled) {
  for (int n = 0; n < 20; ++n) roots.push_back(loneController(std::to_string(n), nullptr, pin()));
  reconnect();
  Replicas const first = link->b.replicas();
  ASSERT_EQ(first.size(), 21U);
  for (int round = 0; round < 3; ++round) {
    std::ranges::reverse(roots);
    reconnect();
    EXPECT_THAT(link->b.replicas(), testing::UnorderedElementsAreArray(first));
  }
}

TEST_F(StreamReconnectArguments, ChildrenStayWhetherNewOnesShareTheirArgumentsOrOnlyTheirNames) {
  for (bool const shares : {false, true}) {
    for (int const count : {1, 8}) {
      config->realUcd9012ControllerDelAll();
      config->realPsocControllerDelAll();
      for (int n = 0; n < count; ++n) {
        config->realPsocControllerIs(std::to_string(n), "", nullptr, pin(), nullptr);
      }
      reconnect();
      std::map<Zix::Name, Zix::Ptr<ControllerConfig>> before;
      for (auto& each : replica()->realPsocControllerMap()) before[each.name()] = &each;

      // This collection goes out first.
      auto const reset = shares ? config->realPsocController("0")->resetGpioPinConfig() : pin();
      config->realUcd9012ControllerIs("new", "", nullptr, reset, nullptr);
      reconnect();
      for (auto const& [name, each] : before) EXPECT_EQ(replica()->realPsocController(name), each);
      EXPECT_EQ(replica()->realUcd9012Controller("new")->resetGpioPinConfig() ==
                    before["0"]->resetGpioPinConfig(),
                shares);
    }
  }
}

TEST_F(StreamReconnectArguments, AChainGrownWhileConnectedIsMirroredWholeOnTheNextConnection) {
  reconnect();
  // Each controller is built on the `kernelPanicEepromQuil` of the one before.
  Zix::Ptr<QuilDesc> last;
  for (int n = 0; n < 20'000; ++n) {
    last = config->realPsocControllerIs(std::to_string(n), "", last, nullptr, nullptr)
               ->kernelPanicEepromQuilIs("eeprom", 1, 2);
    link->settle();
  }
  auto const copy = replica();
  auto const first = copy->realPsocController("0");
  EXPECT_EQ(describe(*copy), describe(*config));

  reconnect();
  ASSERT_EQ(replica(), copy);
  EXPECT_EQ(describe(*copy), describe(*config));
  EXPECT_EQ(copy->realPsocController("0"), first);
}

TEST_F(StreamReconnectArguments, ARootOutlivesTheDeletionOfTheDescriptorThatItWasBuiltOn) {
  for (bool const whileConnected : {false, true}) {
    auto const bus = addBus(*config);
    Zix::Name const name = whileConnected ? "one" : "two";
    roots.push_back(loneController(name, bus, nullptr));
    reconnect();
    auto const controller = lone(name);
    config->quilDescDel("bus");
    if (whileConnected) link->settle();

    bus->busIdIs(9);
    reconnect();
    EXPECT_EQ(lone(name), controller);
    EXPECT_EQ(Zix::ptrCast<SmbusQuil::QuilDesc>(controller->quilDesc())->busId().value(), 9);
    EXPECT_FALSE(replica()->quilDesc("bus"));
    roots.pop_back();
  }
}

TEST_F(StreamReconnectArguments, ADeletedDescriptorIsSweptEvenIfItComesInTheMiddleOfItsCollection) {
  roots.push_back(loneController("c", addBus(*config), nullptr));
  reconnect();
  config->quilDescDel("bus");
  connect();
  Records records = decode(drain(link->a));
  auto const begin = std::ranges::find(records, beginMarker(3, 258));
  std::rotate(records.begin() + 2, begin, begin + 1);  // to right behind the tree's offer
  link->b.receive(encode(records));
  EXPECT_FALSE(replica()->quilDesc("bus"));
}

TEST_F(StreamReconnectArguments, TheyAreUpToDateWhenTheirHolderCanBeTaken) {
  auto const bus = addBus(*configFactory("gone"));
  config->realPsocControllerIs("c", "", bus, nullptr, nullptr);
  reconnect();
  auto const copy =
      Zix::ptrCast<SmbusQuil::QuilDesc>(replica()->realPsocController("c")->quilDesc());
  bus->smbusAgentIdIs(9);
  connect({.limits = {.outputBufferSize = 128}});
  // Its flow keeps starting again for longer than the rest of the tree takes.
  for (int turn = 0; !replica(); ++turn) {
    link->a.flush();
    link->b.receive(takeOutput(link->a));
    auto const adapter = bus->zixNboAttrLogSa(link->a.out());
    if (adapter && turn < 100) adapter->doThis();
  }
  EXPECT_EQ(copy->smbusAgentId().value(), 9);
}

TEST_F(StreamReconnectArguments, WhatThisEndIsAboutToOfferIsNotTakenForOne) {
  auto const own = pin();
  reconnect();
  replica()->realPsocControllerIs("c", "", nullptr, own, nullptr);
  link->settle();
  connect();
  link->b.offer(own, Access::readOnly);
  link->settle();
  EXPECT_TRUE(link->a.take<Gpio::PinConfig>("reset"));
}

TEST_F(StreamReconnectArguments, ARootThatWasBuiltFromOthersIsReplaced) {
  roots = {loneController("c", nullptr, pin())};
  reconnect();
  auto const old = lone("c");
  roots = {loneController("c", nullptr, pin("other"))};
  reconnect();
  EXPECT_EQ(lone("c")->resetGpioPinConfig()->name(), "other");
  EXPECT_EQ(link->b.replicas(), Replicas{lone("c")});
}

TEST_F(StreamReconnectArguments, OneThatIsOfferedTooStaysAsRootAndAsArgument) {
  auto const reset = pin();
  config->realPsocControllerIs("c", "", nullptr, reset, nullptr);
  reconnect();
  auto const controller = replica()->realPsocController("c");
  for (bool const isOfferedLate : {false, true, false}) {
    roots = isOfferedLate ? Replicas{config} : Replicas{reset, config};
    reconnect();
    if (isOfferedLate) link->mirror(reset);
    EXPECT_EQ(replica()->realPsocController("c"), controller);
    EXPECT_EQ(link->b.take<Gpio::PinConfig>("reset"), controller->resetGpioPinConfig());
    EXPECT_EQ(link->b.replicas().size(), 2U);
  }
}

TEST_F(StreamReconnectArguments, ThoseThatTheSourceHasDroppedAreLetGo) {
  config->realPsocControllerIs("c", "", nullptr, pin(), nullptr);
  for (int round = 0; round < 5; ++round) {
    reconnect();
    auto const copy = replica()->realPsocController("c")->resetGpioPinConfig();
    link->a.close();
    config->realPsocControllerDel("c");
    config->realPsocControllerIs("c", "", nullptr, pin(std::to_string(round).c_str()), nullptr);
    reconnect();
    EXPECT_EQ(copy->references(), 1U);
    EXPECT_EQ(link->b.replicas().size(), 1U);
  }
}

TEST_F(StreamReconnectArguments, WhatIsAnEndsOwnNeverBecomesTheReadOnlyCopyOfItsCopy) {
  reconnect();
  auto const elsewhere = configFactory("elsewhere");
  auto const own = addBus(*elsewhere);
  replica()->realPsocControllerIs("on a descriptor", "", own, nullptr, nullptr);
  auto const onAPin = replica()->realPsocControllerIs("on a pin", "", nullptr, pin(), nullptr);
  link->settle();

  auto const copy = config->realPsocController("on a descriptor")->quilDesc();
  roots.push_back(loneController("on its copy", copy, nullptr));
  link->mirror(roots.back());

  own->busIdIs(9);
  reconnect();
  EXPECT_EQ(own->busId().value(), 9);
  own->busIdIs(10);
  link->settle();
  EXPECT_EQ(replica()->realPsocController("on a pin"), onAPin);
}

}  // namespace
