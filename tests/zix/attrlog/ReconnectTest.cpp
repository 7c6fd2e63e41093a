/*
 * Checks what happens to the replicas at one end of a stream when the connection is replaced by a
 * new one. End `b` of a `Link` usually receives: what it held on the old link is attached to the
 * new one, end `a` offers its roots again, and the bytes are then passed on, whole, cut short or
 * reordered. Attaching comes before the first bytes are received, since incoming offers are paired
 * with what is attached by then. The tests compare pointers to show that objects survived, and
 * `describe` texts to show that their contents match the source. Later fixtures add relays, offers
 * in both directions and hand-made records.
 */
#include <support/Link.h>
#include <support/Records.h>
#include <support/Trees.h>
#include <zix/core/Dir.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Hardware;
using namespace Hardware::Ucd9012;
using namespace Support;
using Replicas = std::vector<Zix::Ptr<Zix::Entity>>;
using testing::HasSubstr;
using testing::ThrowsMessage;

/// What is left at the receiving end of a connection that is cut after at most `size` bytes.
Replicas connect(SampleTrees const& trees, Replicas const& held, std::size_t size = SIZE_MAX) {
  // The link is gone when this returns, so what survives does so only through the returned
  // pointers and those in `held`.
  Link link;
  for (auto const& replica : held) link.b.attach(replica);
  trees.offerOn(link.a, Access::readOnly);
  // The source's output is collected before `b` has received anything, so it does not depend on
  // answers from `b`, and the cut can be put at any byte.
  Bytes const bytes = drain(link.a);
  // `first` must not be asked for more than the span holds, hence the `min`. The default SIZE_MAX
  // therefore means the whole stream, and so does a cut that lies beyond its end.
  link.b.receive(std::span(bytes).first(std::min(size, bytes.size())));
  return link.b.replicas();
}

// Gives the first replica that casts to `T`, or null if there is none. Callers dereference the
// result directly, so they must hold one of that type, and with several of them the order of the
// list would decide.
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
  // The source deletes things while no link exists, so no deletion is ever sent as a change. The
  // receiver can learn of it only from what is absent on the next connection.
  trees.config->realPsocControllerDel("psoc");
  trees.status->controller("ucd9012")->diagCommandStatusDel();
  trees.status->controllerDel("ucd9012");
  // The replica drifts in two ways: a child that the source does have gets another value, and
  // below it gains a child that the source does not have. The first must be overwritten, the
  // second removed.
  status->realPsocController("psoc")->firmwareVersionIs("stray");
  status->realPsocControllerIs("stray");

  // The matcher compares pointers, so this asks for the same objects and not for equal new ones.
  EXPECT_THAT(connect(trees, first), testing::UnorderedElementsAreArray(first));
  EXPECT_EQ(describe(*config), describe(*trees.config));
  EXPECT_EQ(describe(*status), describe(*trees.status));
  // Pointers taken before the drift must still be the ones in the tree. A replica that was emptied
  // and refilled would pass the `describe` checks above and fail here and on the rail.
  EXPECT_EQ(config->controller("ucd9012"), controller);
  EXPECT_EQ(controller->voltageRail(3), rail);
}

TEST(StreamReconnect, AConnectionThatIsCutAnywhereLosesNoReplica) {
  SampleTrees const trees;
  Replicas const first = connect(trees, {});
  auto const controller = theOne<Config>(first)->controller("ucd9012");
  // The cuts are at 0, 97, 194 and so on up to 7954, which makes 83 of them at changing positions
  // within the records. Cuts past the end of the stream just deliver all of it.
  for (std::size_t size = 0; size < 8000; size += 97) {
    SCOPED_TRACE(size);
    Replicas const left = connect(trees, first, size);
    // Only the set of roots is checked after the cut. Their contents may be half updated at this
    // point, so they are compared only after the whole connection below.
    ASSERT_THAT(left, testing::UnorderedElementsAreArray(first));
    // The result can be dropped, because the call works on the very objects that `first` holds. It
    // also means that the next, longer cut starts from replicas that match the source.
    connect(trees, left);
    ASSERT_EQ(describe(*theOne<Config>(first)), describe(*trees.config));
    ASSERT_EQ(describe(*theOne<Status>(first)), describe(*trees.status));
    ASSERT_EQ(theOne<Config>(first)->controller("ucd9012"), controller);
  }
}

TEST(StreamReconnect, AReplicaServesOnlyItsOwnTypeAndName) {
  // Two near misses are attached: the right type with another name, and the right name with
  // another type. Neither may serve for the offered status "status", so a third replica must
  // appear beside them.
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
  // Twenty children and the small output buffer below are there so that the collection is still on
  // its way when "late" is written to the stream.
  for (int n = 0; n < 20; ++n) status->realUcd9012ControllerIs(std::to_string(n));
  // The flag marks the stale child. The source's own "late" is made later and never has the flag
  // set, so anything kept of the stale one shows up in the final comparison.
  replica->realUcd9012ControllerIs("late")->hwReadyIs(true);
  Link link({.limits = {.outputBufferSize = 400}});
  link.b.attach(replica);
  link.a.offer(status, Access::readOnly);
  link.a.flush();
  // The new child is made within this call's arguments, after the flush, so it cannot be in what
  // was flushed. Its log entry goes to the output by hand, ahead of the turn that the collection's
  // iteration would give it.
  Status::_fwkType()->childAttrLogIs(Zix::make<Zix::ZixAttr>("realUcd9012Controller", 258),
                                     status->realUcd9012ControllerIs("late"), link.a.out());
  link.settle();
  EXPECT_EQ(describe(*replica), describe(*status));
}

/// A source, and a receiver that attaches all of `replicas()` to each new connection.
struct StreamReconnectArguments : testing::Test {
  // The default name is the same for all callers, so that separately made pins are namesakes which
  // only their identity tells apart.
  static auto pin(char const* name = "reset") { return Zix::make<Gpio::PinConfig>(name); }
  static Zix::Ptr<SmbusQuil::QuilDesc> addBus(Config& owner) {
    return owner.quilDescIs("bus", Zix::make<SmbusDevice>("device"), 1, 2, 3, addrSizeNone, false,
                            delayNone, delayNone, false, timeoutLong, 4);
  }
  // Makes a controller that stands in no tree, so it can be offered as a root itself. Its
  // descriptor and pin are then entities that the stream has to carry along as arguments.
  static auto loneController(Zix::Name const& name, Zix::Ptr<QuilDesc> const& descriptor,
                             Zix::Ptr<Gpio::PinConfig> const& reset) {
    return Zix::make<ControllerConfig>(name, "", descriptor, reset, nullptr);
  }

  // For tests that need the complete exchange. Those that reorder, pump or add to the traffic call
  // `connect` alone and move the bytes themselves.
  void reconnect() {
    connect();
    link->settle();
  }
  void connect(EndpointOptions const& options = {}) {
    // The old link is destroyed by the assignment below, so its replicas must be fetched first.
    // These pointers keep them alive until the new link has them attached.
    Replicas const held = link->b.replicas();
    link = std::make_unique<Link>(options);
    for (auto const& replica : held) link->b.attach(replica);
    for (auto const& root : roots) link->a.offer(root, Access::writable);
  }
  // Gives null as long as the root cannot be taken yet, which one test uses as the condition of
  // its loop.
  Zix::Ptr<Config> replica() const { return link->b.take<Config>("config"); }
  Zix::Ptr<ControllerConfig> lone(Zix::Name const& name) const {
    return link->b.take<ControllerConfig>(name);
  }

  // `roots` is initialised from `config`, so `config` must stay declared ahead of it.
  Zix::Ptr<Config> const config = configFactory("config");
  Replicas roots{config};
  std::unique_ptr<Link> link = std::make_unique<Link>();
};

TEST_F(StreamReconnectArguments, RootsStayWhateverTheirArgumentsAreCalled) {
  // Each of the twenty roots has a pin of its own, and all the pins are called "reset". The name
  // of an argument thus says nothing about which root it belongs to.
  for (int n = 0; n < 20; ++n) roots.push_back(loneController(std::to_string(n), nullptr, pin()));
  reconnect();
  Replicas const first = link->b.replicas();
  // Twenty controllers and `config`. The pins are not roots and must not be counted.
  ASSERT_EQ(first.size(), 21U);
  for (int round = 0; round < 3; ++round) {
    // The offers come in the opposite order in each round, so pairing them by position would mix
    // up the roots.
    std::ranges::reverse(roots);
    reconnect();
    EXPECT_THAT(link->b.replicas(), testing::UnorderedElementsAreArray(first));
  }
}

TEST_F(StreamReconnectArguments, ChildrenStayWhetherNewOnesShareTheirArgumentsOrOnlyTheirNames) {
  for (bool const shares : {false, true}) {
    for (int const count : {1, 8}) {
      // The source and the replica live on through all four combinations, so the controllers of
      // the previous one have to go first.
      config->realUcd9012ControllerDelAll();
      config->realPsocControllerDelAll();
      for (int n = 0; n < count; ++n) {
        config->realPsocControllerIs(std::to_string(n), "", nullptr, pin(), nullptr);
      }
      reconnect();
      std::map<Zix::Name, Zix::Ptr<ControllerConfig>> before;
      // Holding a pointer to each old controller keeps its address from being used again, so an
      // equal pointer later really means the same object.
      for (auto& each : replica()->realPsocControllerMap()) before[each.name()] = &each;

      // This collection goes out first.
      auto const reset = shares ? config->realPsocController("0")->resetGpioPinConfig() : pin();
      config->realUcd9012ControllerIs("new", "", nullptr, reset, nullptr);
      reconnect();
      for (auto const& [name, each] : before) EXPECT_EQ(replica()->realPsocController(name), each);
      // The copies must share a pin exactly when the sources do. Checking only the controllers
      // would miss two pins merged into one, or one pin split in two.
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
  // Each controller needs the one before it to exist first, so the arguments form a chain 20,000
  // links deep. Code that followed it by recursion would need a stack of that depth. Settling at
  // each step lets the first mirroring happen one link at a time, while the reconnection meets the
  // whole chain at once.
  for (int n = 0; n < 20'000; ++n) {
    last = config->realPsocControllerIs(std::to_string(n), "", last, nullptr, nullptr)
               ->kernelPanicEepromQuilIs("eeprom", 1, 2);
    link->settle();
  }
  auto const copy = replica();
  auto const first = copy->realPsocController("0");
  EXPECT_EQ(describe(*copy), describe(*config));

  reconnect();
  // The later checks read through `copy`, so they say something about the new connection only if
  // `copy` is still its replica.
  ASSERT_EQ(replica(), copy);
  EXPECT_EQ(describe(*copy), describe(*config));
  EXPECT_EQ(copy->realPsocController("0"), first);
}

TEST_F(StreamReconnectArguments, ARootOutlivesTheDeletionOfTheDescriptorThatItWasBuiltOn) {
  for (bool const whileConnected : {false, true}) {
    auto const bus = addBus(*config);
    // The two rounds use different names, so the controller left over from the first cannot be
    // paired with the root of the second.
    Zix::Name const name = whileConnected ? "one" : "two";
    roots.push_back(loneController(name, bus, nullptr));
    reconnect();
    auto const controller = lone(name);
    // The controller still holds the descriptor, which therefore lives on outside the tree. In the
    // first round the receiver hears of the deletion only by reconnecting, in the second over the
    // live link.
    config->quilDescDel("bus");
    if (whileConnected) link->settle();

    // Changed after it left the tree and before the new connection, so the value 9 can reach the
    // copy only by way of the controller that is built on it.
    bus->busIdIs(9);
    reconnect();
    EXPECT_EQ(lone(name), controller);
    EXPECT_EQ(Zix::ptrCast<SmbusQuil::QuilDesc>(controller->quilDesc())->busId().value(), 9);
    EXPECT_FALSE(replica()->quilDesc("bus"));
    // Takes the controller out again, so the next round starts with `config` as its only root.
    roots.pop_back();
  }
}

TEST_F(StreamReconnectArguments, ADeletedDescriptorIsSweptEvenIfItComesInTheMiddleOfItsCollection) {
  roots.push_back(loneController("c", addBus(*config), nullptr));
  reconnect();
  config->quilDescDel("bus");
  // Offers without settling, so that the records can be rearranged before the receiver sees any of
  // them.
  connect();
  Records records = decode(drain(link->a));
  auto const begin = std::ranges::find(records, beginMarker(3, 258));
  // Moves the single record at `begin` to index 2 and shifts those between back by one, keeping
  // their order: with the marker at 5, the order 0 1 2 3 4 5 becomes 0 1 5 2 3 4. This needs the
  // marker to be present and not ahead of index 2.
  std::rotate(records.begin() + 2, begin, begin + 1);  // to right behind the tree's offer
  link->b.receive(encode(records));
  EXPECT_FALSE(replica()->quilDesc("bus"));
}

TEST_F(StreamReconnectArguments, TheyAreUpToDateWhenTheirHolderCanBeTaken) {
  // The tree "gone" is a temporary that ends with this statement. The descriptor stays alive
  // through `bus` and belongs to no tree that is offered.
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
    // The restarts end after 100 turns. Without that limit the flow might never finish, and the
    // loop waits for exactly that.
    auto const adapter = bus->zixNboAttrLogSa(link->a.out());
    if (adapter && turn < 100) adapter->doThis();
  }
  EXPECT_EQ(copy->smbusAgentId().value(), 9);
}

TEST_F(StreamReconnectArguments, AStrangerThatIsKeptStaysReadOnly) {
  // The descriptor's own tree is not offered. Its copy is read-only even though `config`, whose
  // controller is built on it, is offered as writable.
  config->realPsocControllerIs("c", "", addBus(*configFactory("elsewhere")), nullptr, nullptr);
  reconnect();
  auto const copy = replica()->realPsocController("c")->quilDesc();
  reconnect();
  ASSERT_EQ(replica()->realPsocController("c")->quilDesc(), copy);
  // The local write itself goes through, and the flush is what refuses to send it. The second
  // connection above matters because a copy that is kept must not lose this restriction.
  Zix::ptrCast<SmbusQuil::QuilDesc>(copy)->busIdIs(10);
  EXPECT_THAT([&] { link->b.flush(); },
              ThrowsMessage<Zix::StreamException>(HasSubstr("read-only at this end")));
}

TEST_F(StreamReconnectArguments, WhatThisEndIsAboutToOfferIsNotTakenForOne) {
  auto const own = pin();
  reconnect();
  // The receiver may add to the tree because it was offered as writable. The pin remains its own,
  // and the source has only a copy of it.
  replica()->realPsocControllerIs("c", "", nullptr, own, nullptr);
  link->settle();
  // Not settled yet, so that the receiver's offer of `own` is in place before the source's records
  // arrive, which mention a pin of that type and name.
  connect();
  link->b.offer(own, Access::readOnly);
  link->settle();
  // Taken at end `a`: the pin must arrive there as a root offered by `b`. Had `b` treated its own
  // pin as a replica of the peer's, this would not come about.
  EXPECT_TRUE(link->a.take<Gpio::PinConfig>("reset"));
}

TEST_F(StreamReconnectArguments, ARootThatWasBuiltFromOthersIsReplaced) {
  roots = {loneController("c", nullptr, pin())};
  reconnect();
  auto const old = lone("c");
  // Type and name match the attached root, but it is built on another pin. An argument is given
  // when a controller is made, so pairing the two would leave the old pin in place.
  roots = {loneController("c", nullptr, pin("other"))};
  reconnect();
  EXPECT_EQ(lone("c")->resetGpioPinConfig()->name(), "other");
  // The old root must also be gone from the list, so the receiver ends with one "c" and not two.
  EXPECT_EQ(link->b.replicas(), Replicas{lone("c")});
}

TEST_F(StreamReconnectArguments, OneThatIsOfferedTooStaysAsRootAndAsArgument) {
  auto const reset = pin();
  config->realPsocControllerIs("c", "", nullptr, reset, nullptr);
  reconnect();
  auto const controller = replica()->realPsocController("c");
  // The pin is offered ahead of the tree, then only after the tree has settled, then ahead again.
  // In the middle round it arrives first as a mere argument and must become a root without being
  // replaced.
  for (bool const isOfferedLate : {false, true, false}) {
    roots = isOfferedLate ? Replicas{config} : Replicas{reset, config};
    reconnect();
    if (isOfferedLate) link->mirror(reset);
    EXPECT_EQ(replica()->realPsocController("c"), controller);
    EXPECT_EQ(link->b.take<Gpio::PinConfig>("reset"), controller->resetGpioPinConfig());
    // The pin counts once, although it is both a root and an argument. The other one is `config`.
    EXPECT_EQ(link->b.replicas().size(), 2U);
  }
}

TEST_F(StreamReconnectArguments, ACutLosesNoNamesakeOfOneThatIsOfferedToo) {
  auto const reset = pin();
  config->realPsocControllerIs("c", "", nullptr, reset, nullptr);
  // Both pins are called "reset". Only the first is also an argument, so that is what tells the
  // two offers apart.
  roots = {reset, pin(), config};
  reconnect();
  Replicas const first = link->b.replicas();
  ASSERT_EQ(first.size(), 3U);
  // Has no bound of its own and ends at the break below, once the cut would no longer remove
  // anything. The last cut tried is therefore always shorter than the stream.
  for (std::size_t size = 0;; size += 13) {
    SCOPED_TRACE(size);
    // Separate links leave the fixture's alone, and each cut attaches the same three replicas.
    Link cut;
    for (auto const& replica : first) cut.b.attach(replica);
    for (auto const& root : roots) cut.a.offer(root, Access::writable);
    Bytes const bytes = drain(cut.a);
    if (size >= bytes.size()) break;
    cut.b.receive(std::span(bytes).first(size));
    ASSERT_THAT(cut.b.replicas(), testing::UnorderedElementsAreArray(first));
  }
}

TEST_F(StreamReconnectArguments, ThoseThatTheSourceHasDroppedAreLetGo) {
  config->realPsocControllerIs("c", "", nullptr, pin(), nullptr);
  for (int round = 0; round < 5; ++round) {
    reconnect();
    auto const copy = replica()->realPsocController("c")->resetGpioPinConfig();
    // Closed before the source changes, so that the old pin's removal is not sent and has to be
    // worked out on the next connection.
    link->a.close();
    config->realPsocControllerDel("c");
    // The new controller has the old name but a pin named after the round, so the old pin's copy
    // has no counterpart any more.
    config->realPsocControllerIs("c", "", nullptr, pin(std::to_string(round).c_str()), nullptr);
    reconnect();
    // The one reference left is `copy` itself. A higher count would mean that the tree or the link
    // still holds the dropped pin, and such leftovers would pile up from round to round.
    EXPECT_EQ(copy->references(), 1U);
    EXPECT_EQ(link->b.replicas().size(), 1U);
  }
}

TEST_F(StreamReconnectArguments, WhatIsAnEndsOwnNeverBecomesTheReadOnlyCopyOfItsCopy) {
  // Whether it stands in a tree of its own or alone.
  for (bool const isLoose : {false, true}) {
    SCOPED_TRACE(isLoose);
    config->realPsocControllerDelAll();
    roots = {config};
    reconnect();
    auto const elsewhere = configFactory("elsewhere");
    auto const own = addBus(*elsewhere);
    // `own` still holds the descriptor, so it goes on existing outside the tree.
    if (isLoose) elsewhere->quilDescDel("bus");
    replica()->realPsocControllerIs("on a descriptor", "", own, nullptr, nullptr);
    auto const onAPin = replica()->realPsocControllerIs("on a pin", "", nullptr, pin(), nullptr);
    link->settle();

    // This is the source's copy of an entity that belongs to the receiver. Building a root on it
    // sends a reference back to where the entity came from.
    auto const copy = config->realPsocController("on a descriptor")->quilDesc();
    roots.push_back(loneController("on its copy", copy, nullptr));
    link->mirror(roots.back());

    // Not settled, so the source's copy still has the old value when the link is replaced. If that
    // copy were mirrored back onto `own`, the 9 would be overwritten.
    own->busIdIs(9);
    reconnect();
    EXPECT_EQ(own->busId().value(), 9);
    // A second change on the live link must be sent without complaint, which a read-only copy
    // would not allow.
    own->busIdIs(10);
    link->settle();
    EXPECT_EQ(replica()->realPsocController("on a pin"), onAPin);
  }
}

TEST(StreamReconnectBehindARelay,
     AChildKeepsItsArgumentThoughTheRelaysUpstreamIsCutBeforeItsOffer) {
  auto const config = configFactory("config");
  for (int n = 0; n < 10; ++n) {
    // All ten pins have the same name again, so a controller that loses track of its argument
    // cannot be matched by the pin's name.
    config->realUcd9012ControllerIs(std::to_string(n), "", nullptr,
                                    Zix::make<Gpio::PinConfig>("reset"), nullptr);
  }
  auto const own = statusFactory("own");
  EndpointOptions const small{.limits = {.outputBufferSize = 128}};
  auto up = std::make_unique<Link>();
  auto down = std::make_unique<Link>(small);
  auto const relayed = up->mirror(config);
  auto const far = down->mirror(relayed);
  // Holds the far end's controllers across both new links, for the comparison by pointer at the
  // end.
  std::vector<Zix::Ptr<ControllerConfig>> before;
  for (auto& each : far->realUcd9012ControllerMap()) before.emplace_back(&each);

  // The relay's copy is arriving again when its offer goes out, so its members go out as they
  // come. The relay's own root completes before the arguments come.
  Replicas const upstream = up->b.replicas();
  Replicas const downstream = down->b.replicas();
  up = std::make_unique<Link>();
  down = std::make_unique<Link>(small);
  for (auto const& replica : upstream) up->b.attach(replica);
  for (auto const& replica : downstream) down->b.attach(replica);
  up->a.offer(config, Access::readOnly);
  down->a.offer(relayed, Access::readOnly);
  down->a.offer(own, Access::readOnly);
  // The upstream traffic is fed in one record at a time. As soon as the relay has a root, the
  // downstream link is settled after each record, so the relay passes its copy on in the middle of
  // its arrival.
  for (Record const& record : decode(drain(up->a))) {
    up->b.receive(encode({record}));
    if (!up->b.roots().empty()) down->settle();
  }
  for (auto const& each : before) {
    EXPECT_EQ(down->b.take<Config>("config")->realUcd9012Controller(each->name()), each);
  }
}

/// A tree that goes down a chain of sites, from site 0 to the last, each relay passing its copy on.
/// Link n joins site n to site n + 1, which attaches what it held on each new connection.
struct StreamReconnectChain {
  StreamReconnectChain(std::size_t sites, Access given) : access(given), links(sites - 1) {
    // The links must be made in ascending order: `configAt(n)` takes its tree from link n - 1,
    // which `connect` has settled by then. With three sites, link 0 offers the source's tree and
    // link 1 offers the copy at site 1.
    for (std::size_t n = 0; n < links.size(); ++n) connect(n, {configAt(n)});
  }

  Zix::Ptr<Config> configAt(std::size_t site) const {
    return site == 0 ? config : links[site - 1]->b.take<Config>("config");
  }

  void connect(std::size_t n, Replicas const& offers) {
    Link& link = open(n);
    for (auto const& root : offers) link.a.offer(root, access);
    settle();
  }

  /// A new link n, to which its receiver attaches what it held.
  Link& open(std::size_t n) {
    // In the constructor the slot is still null and there is nothing to attach.
    Replicas const held = links[n] ? links[n]->b.replicas() : Replicas{};
    links[n] = std::make_unique<Link>();
    for (auto const& replica : held) links[n]->b.attach(replica);
    return *links[n];
  }

  // Settling one link can give its neighbour something new to pass on, in either direction. The
  // passes are therefore repeated until one finds no link that owes anything. Slots that are not
  // filled yet are skipped.
  void settle() {
    for (bool any = true; any;) {
      any = false;
      for (auto const& link : links) {
        if (!link || !(link->a.owes() || link->b.owes())) continue;
        link->settle();
        any = true;
      }
    }
  }

  Zix::Ptr<Config> const config = configFactory("config");
  Access const access;
  std::vector<std::unique_ptr<Link>> links;
};

/// What holds the descriptor "q" that the source takes out of its tree while a controller "c" still
/// holds it.
enum class Holder : std::uint8_t {
  tree,        ///< a member of the tree's `quilDesc`
  controller,  ///< the `kernelPanicEepromQuil` of a controller "x" in the tree
  /// the same, but the source deletes "x", which the far end's owner keeps
  keptController,
};

/// The source then offers "q" as a root: whoever made it, wherever the chain was cut, in whichever
/// order.
TEST(StreamReconnectChain, AChildThatTheSourceTookOutOfItsTreeBecomesTheRootThatItOffers) {
  // Indexed by the value of `Holder`, so the order must follow the enumerators.
  constexpr std::array holderNames{"a member", "a single child", "of a kept controller"};
  auto const play = [](std::size_t sites, Access access, Holder holder, bool isMadeAtFarEnd,
                       bool isTakenOutWhileApart, bool isOfferedFirst) {
    auto const make = [&](Config& owner) -> Zix::Ptr<QuilDesc> {
      if (holder == Holder::tree) {
        return owner.quilDescIs("q", nullptr, 1, 2, 3, addrSizeNone, false, delayNone, delayNone,
                                false, timeoutLong, 4);
      }
      return owner.realPsocControllerIs("x", "", nullptr, nullptr, nullptr)
          ->kernelPanicEepromQuilIs("q", 1, 2);
    };
    // Tells whether "q" still stands in its place in the tree. A controller "x" that is kept alive
    // outside the tree does not count.
    auto const holds = [&](Config const& owner) -> bool {
      if (holder == Holder::tree) return owner.quilDesc("q") != nullptr;
      auto const x = owner.realPsocController("x");
      return x && x->kernelPanicEepromQuil();
    };
    StreamReconnectChain chain(sites, access);
    std::size_t const far = sites - 1;
    auto const maker = chain.configAt(isMadeAtFarEnd ? far : 0);
    maker->realPsocControllerIs("c", "", make(*maker), nullptr, nullptr);
    chain.settle();
    // One pointer per site to that site's own "q", collected while all sites agree: q[0] is the
    // source's and q[far] the last receiver's.
    std::vector<Zix::Ptr<QuilDesc>> q;
    for (std::size_t site = 0; site < sites; ++site) {
      q.push_back(chain.configAt(site)->realPsocController("c")->quilDesc());
    }
    auto const farConfig = chain.configAt(far);
    ASSERT_TRUE(holds(*farConfig));
    // Keeps the far end's "x", and with it that controller's hold on "q", after the source has
    // deleted it. It is null if the descriptor is a member of the tree.
    auto const kept = farConfig->realPsocController("x");

    std::size_t const last = chain.links.size() - 1;
    // Only the last link is closed. In a chain of three, the relay still hears of the removal over
    // link 0, while the far end learns of it from the next offer.
    if (isTakenOutWhileApart) chain.links[last]->a.close();
    switch (holder) {
      case Holder::tree: chain.config->quilDescDel("q"); break;
      case Holder::controller:
        chain.config->realPsocController("x")->kernelPanicEepromQuilDel();
        break;
      case Holder::keptController: chain.config->realPsocControllerDel("x"); break;
    }
    chain.settle();
    // The second round starts with "q" already attached as a root, so it shows that the pairing
    // holds once the move is done.
    for (int round = 0; round < 2; ++round) {
      SCOPED_TRACE(round);
      // Site `last` is the sending side of the last link. With two sites it is 0, the source
      // itself; with three it is 1, so the relay offers its own copies.
      Replicas offers{chain.configAt(last), q[last]};
      if (isOfferedFirst) std::ranges::reverse(offers);
      ASSERT_NO_THROW(chain.connect(last, offers));
      Link const& link = *chain.links[last];
      EXPECT_EQ(link.b.take<Config>("config"), farConfig);
      EXPECT_FALSE(holds(*farConfig));
      EXPECT_EQ(link.b.take<QuilDesc>("q"), q[far]);
      EXPECT_EQ(farConfig->realPsocController("c")->quilDesc(), q[far]);
      // Without a parent, "q" is a root in its own right, detached even from an "x" that is still
      // alive.
      EXPECT_EQ(q[far]->parent(), nullptr);
    }
  };
  for (std::size_t const sites : {2U, 3U}) {
    for (Access const access : {Access::writable, Access::readOnly}) {
      for (Holder const holder : {Holder::tree, Holder::controller, Holder::keptController}) {
        for (bool const isMadeAtFarEnd : {false, true}) {
          // Making the descriptor at the far end means writing to a copy, which read-only access
          // rules out.
          if (isMadeAtFarEnd && access == Access::readOnly) continue;
          for (bool const isTakenOutWhileApart : {false, true}) {
            for (bool const isOfferedFirst : {false, true}) {
              SCOPED_TRACE(testing::Message()
                           << sites << " sites, "
                           << (access == Access::writable ? "writable" : "read-only") << ", "
                           << holderNames[static_cast<std::size_t>(holder)]
                           << (isMadeAtFarEnd ? ", made at the far end" : ", made at the source")
                           << (isTakenOutWhileApart ? ", taken out while apart"
                                                    : ", taken out while connected")
                           << (isOfferedFirst ? ", offered first" : ", offered after its tree"));
              play(sites, access, holder, isMadeAtFarEnd, isTakenOutWhileApart, isOfferedFirst);
            }
          }
        }
      }
    }
  }
}

/// A child that still stands in its tree is no root: offering it is refused, and puts nothing on
/// the stream, whether the tree is offered too or not. Offered at the receiver, it would take the
/// child out of every copy of the tree, behind a relay too, while the source still holds it.
TEST(StreamReconnectChain, AnOfferOfAChildThatStillStandsInItsTreeIsRefusedAndChangesNoCopy) {
  enum class Order : std::uint8_t { withoutItsTree, aheadOfItsTree, afterItsTree };
  constexpr std::array orderNames{"without its tree", "ahead of its tree", "after its tree"};
  auto const play = [](std::size_t sites, Access access, bool isSingleChild, Order order) {
    StreamReconnectChain chain(sites, access);
    Config& config = *chain.config;
    Zix::Ptr<QuilDesc> const q =
        isSingleChild
            ? Zix::Ptr<QuilDesc>(config.realPsocControllerIs("x", "", nullptr, nullptr, nullptr)
                                     ->kernelPanicEepromQuilIs("q", 1, 2))
            : config.quilDescIs("q", nullptr, 1, 2, 3, addrSizeNone, false, delayNone, delayNone,
                                false, timeoutLong, 4);
    auto const c = config.realPsocControllerIs("c", "", q, nullptr, nullptr);
    chain.settle();
    // Taken out of the tree, "c" may be offered as a root. It is still built on "q", which stays
    // where it is, so the stream has to refer to a child without making it a root.
    config.realPsocControllerDel("c");
    chain.connect(0, {chain.config, c});
    // Taken before the new link, so that the same objects can be checked after it, also in the
    // order where the tree is not offered again.
    std::vector<Zix::Ptr<Config>> copies;
    for (std::size_t site = 0; site < sites; ++site) copies.push_back(chain.configAt(site));

    // `open` attaches the old replicas but offers nothing, which lets the lines below choose the
    // order of the offers.
    Link& link = chain.open(0);
    // The exception comes from the call to `offer` itself, at the sending end and before anything
    // is settled.
    auto const refused = [&] {
      EXPECT_THAT([&] { link.a.offer(q, access); },
                  ThrowsMessage<Zix::RangeException>(
                      HasSubstr("'" + q->fullName().str() + "' stands in the tree 'config'")));
    };
    if (order == Order::aheadOfItsTree) refused();
    // "c" is offered in all three orders, so "q" is on the stream as an argument even when its
    // tree is not.
    link.a.offer(c, access);
    if (order != Order::withoutItsTree) link.a.offer(chain.config, access);
    if (order != Order::aheadOfItsTree) refused();
    ASSERT_NO_THROW(chain.settle());
    for (std::size_t site = 1; site < sites; ++site) {
      SCOPED_TRACE(site);
      EXPECT_EQ(describe(*copies[site]), describe(config));
    }
    EXPECT_FALSE(link.b.take<QuilDesc>("q"));
    auto const copyOfQ = isSingleChild ? copies[1]->realPsocController("x")->kernelPanicEepromQuil()
                                       : Zix::Ptr<QuilDesc>(copies[1]->quilDesc("q"));
    ASSERT_TRUE(copyOfQ);
    // The root must be built on the very object that stands in the tree's copy, and not on a
    // second "q".
    EXPECT_EQ(link.b.take<ControllerConfig>("c")->quilDesc(), copyOfQ);
  };
  for (std::size_t const sites : {2U, 3U}) {
    for (Access const access : {Access::writable, Access::readOnly}) {
      for (bool const isSingleChild : {false, true}) {
        for (Order const order :
             {Order::withoutItsTree, Order::aheadOfItsTree, Order::afterItsTree}) {
          SCOPED_TRACE(testing::Message() << sites << " sites, "
                                          << (access == Access::writable ? "writable" : "read-only")
                                          << ", " << (isSingleChild ? "a single child" : "a member")
                                          << ", " << orderNames[static_cast<std::size_t>(order)]);
          play(sites, access, isSingleChild, order);
        }
      }
    }
  }
}

/// The receiver may put its copies in a directory between two connections. That stops no later
/// connection, on which the peer offers what it holds as a root.
TEST(StreamReconnectChain, WhatTheReceiverMountsStillPairsWithTheRootThatThePeerOffers) {
  struct Case {
    char const* what;
    /// Changes both ends, and returns what the source offers next: its tree and a root "q".
    std::function<Replicas(StreamReconnectChain&, Zix::Dir& mounts)> meanwhile;
  };
  Case const cases[] = {
      {"a descriptor that the source took out of a tree that the receiver has mounted",
       [](StreamReconnectChain& chain, Zix::Dir& mounts) -> Replicas {
         auto const q = chain.config->quilDescIs("q", nullptr, 1, 2, 3, addrSizeNone, false,
                                                 delayNone, delayNone, false, timeoutLong, 4);
         chain.config->realPsocControllerIs("c", "", q, nullptr, nullptr);
         chain.settle();
         mounts.entityIs(chain.configAt(1));
         // Closed before the deletion, so the receiver's mounted copy still contains "q" when the
         // next connection begins.
         chain.links[0]->a.close();
         chain.config->quilDescDel("q");
         return {chain.config, q};
       }},
      {"a root that is an argument too, which the receiver has mounted",
       [](StreamReconnectChain& chain, Zix::Dir& mounts) -> Replicas {
         auto const q = Zix::make<Gpio::PinConfig>("q");
         chain.config->realPsocControllerIs("c", "", nullptr, q, nullptr);
         chain.connect(0, {q, chain.config});
         mounts.entityIs(chain.links[0]->b.take<Gpio::PinConfig>("q"));
         return {q, chain.config};
       }},
  };
  for (Case const& each : cases) {
    for (Access const access : {Access::writable, Access::readOnly}) {
      SCOPED_TRACE(testing::Message()
                   << each.what << (access == Access::writable ? ", writable" : ", read-only"));
      StreamReconnectChain chain(2, access);
      auto const mounts = Zix::make<Zix::Dir>("mounts");
      Replicas const offers = each.meanwhile(chain, *mounts);
      // Read before the new connection, since "q" is to be the object from the last one. A
      // controller with a descriptor belongs to the first case, one without to the second.
      auto const c = chain.configAt(1)->realPsocController("c");
      Zix::Ptr<Zix::Entity> const q = c->quilDesc()
                                          ? Zix::Ptr<Zix::Entity>(c->quilDesc())
                                          : Zix::Ptr<Zix::Entity>(c->resetGpioPinConfig());
      EXPECT_NO_THROW(chain.connect(0, offers));
      EXPECT_EQ(chain.links[0]->b.take<Zix::Entity>("q"), q);
    }
  }
}

/// What a peer may offer on a new connection. From the last one, this end holds the peer's pin
/// "reset", its read-only "other" with the descriptor "obus", and its writable "config", in which
/// "c" is built on the child "pbus" and on the peer's pin "pin", "d" on "obus", and "mine" on
/// "vpin", a pin of this end's own. It attaches all of it but "other".
struct StreamReconnectOffers : testing::Test {
  // The id that the hand-made records give to the offered entity. The expected refusals below
  // quote it as "entity id 3", so the two must change together.
  static constexpr std::uint64_t offered = 3;
  static constexpr char const* pinType = "Hardware::Gpio::PinConfig";
  static constexpr char const* busType = "SmbusQuil::QuilDesc";

  static auto addBus(Config& owner, Zix::Name const& name) {
    return owner.quilDescIs(name, nullptr, 1, 2, 3, addrSizeNone, false, delayNone, delayNone,
                            false, timeoutLong, 4);
  }
  // Spells out the arguments of `addBus` in the same order: the null device is u64(0), then come
  // 1, 2 and 3, and `timeoutLong` and 4 end it as u32(2) and u8(4). A change to one of the two
  // functions needs the same change in the other.
  static std::string busArguments(std::string const& name) {
    return str(name) + u64(0) + u8(1) + u8(2) + u8(3) + u32(0) + u8(0) + u32(0) + u32(0) + u8(0) +
           u32(2) + u8(4);
  }

  /// Makes all that this end holds anew.
  void connectLastTime() {
    auto const config = configFactory("config");
    auto const other = configFactory("other");
    config->realPsocControllerIs("c", "", addBus(*config, "pbus"),
                                 Zix::make<Gpio::PinConfig>("pin"), nullptr);
    config->realPsocControllerIs("d", "", addBus(*other, "obus"), nullptr, nullptr);
    // The link and both source trees end with this function. What remains is the receiver's side,
    // held by the members of the fixture.
    Link link;
    link.a.offer(other, Access::readOnly);
    link.settle();  // so that "obus" stands in "other" at this end too
    link.a.offer(config, Access::writable);
    link.a.offer(Zix::make<Gpio::PinConfig>("reset"), Access::readOnly);
    link.settle();
    // The receiver itself adds "mine", on its own pin, so one controller in the peer's tree has an
    // argument that never came from the peer.
    link.b.take<Config>("config")->realPsocControllerIs("mine", "", nullptr, vpin, nullptr);
    link.settle();
    held = link.b.replicas();
    notAttached = link.b.take<Config>("other");
    // Dropped from `held` but still referenced by `notAttached`, so "obus" keeps standing in a
    // living tree that the new connection is not told about.
    std::erase(held, notAttached);
  }

  /// The records that offer an orphan, held at `holder`'s argument `name` if that is given.
  static Records offerOf(char const* type, std::string const& arguments, char const* holder = "",
                         char const* name = "") {
    // An empty `holder` leaves out the record of the place, so the receiver gets only type and
    // arguments to go by. With one, the record names the path by which the entity is reached in
    // "config".
    Records records{orphan({type}, arguments, offered)};
    if (*holder) {
      records.push_back(holders(offered, place({"Hardware::Ucd9012::Config", "config",
                                                "realPsocController", holder, type, name})));
    }
    records.push_back(offer(offered, true));
    records.push_back(complete(offered));
    return records;
  }

  Zix::Ptr<Zix::Entity> heldRoot(Zix::Name const& name) const {
    auto const found = std::ranges::find(held, name, &Zix::Entity::name);
    return found != held.end() ? *found : nullptr;
  }
  Zix::Ptr<ControllerConfig> heldController(Zix::Name const& name) const {
    // Needs "config" to be in `held`, so it may be called only after `connectLastTime`.
    return Zix::ptrCast<Config>(heldRoot("config"))->realPsocController(name);
  }

  Zix::Ptr<Gpio::PinConfig> const vpin = Zix::make<Gpio::PinConfig>("vpin");
  Replicas held;
  Zix::Ptr<Config> notAttached;
};

TEST_F(StreamReconnectOffers, OnlyWhatMayBeThePeersRootPairsWithAnOffer) {
  struct {
    char const* what;
    Records records;
    Zix::Name name;
    /// For an offer that pairs: the entity that it gives, or null for a new one.
    std::function<Zix::Ptr<Zix::Entity>()> pairsWith;
    /// For one that is refused: the reason.
    char const* refusal;
  } const cases[] = {
      {"an attached root", offerOf(pinType, str("reset")), "reset",
       [&] { return heldRoot("reset"); }, nullptr},
      {"a fresh orphan", offerOf(pinType, str("fresh")), "fresh", [] { return nullptr; }, nullptr},
      {"an argument that came from the peer", offerOf(pinType, str("pin"), "c", "pin"), "pin",
       [&] { return heldController("c")->resetGpioPinConfig(); }, nullptr},
      {"a child of the peer's tree, which it has taken out",
       offerOf(busType, busArguments("pbus"), "c", "pbus"), "pbus",
       [&] { return heldController("c")->quilDesc(); }, nullptr},
      {"an argument of this end's own",
       offerOf(pinType, str("vpin"), "mine", "vpin"),
       "vpin",
       {},
       "entity id 3 is 'vpin', this end's own, and so no root of the peer's"},
      {"a child of a tree that is not the peer's",
       offerOf(busType, busArguments("obus"), "d", "obus"),
       "obus",
       {},
       "entity id 3 is 'other/quilDesc/obus', which stands in a tree that is not the peer's, and "
       "so "
       "no root of the peer's"},
  };
  for (auto const& each : cases) {
    // Whether this end offers a tree of its own, built on its pin, ahead of what comes.
    for (bool const offersFirst : {false, true}) {
      SCOPED_TRACE(each.what + std::string(offersFirst ? ", offering first" : ""));
      // Everything is made anew for each run, because an accepted offer changes what is held:
      // "pbus", for one, leaves its tree.
      connectLastTime();
      // A single endpoint without a peer, since the bytes come from the table and no answer is
      // needed.
      Endpoint receiver(Side::second);
      for (auto const& replica : held) receiver.attach(replica);
      auto const own = configFactory("own");
      own->realPsocControllerIs("x", "", nullptr, vpin, nullptr);
      if (offersFirst) receiver.offer(own, Access::writable);

      Bytes const bytes = encode(each.records);
      if (each.refusal) {
        EXPECT_THAT([&] { receiver.receive(bytes); },
                    ThrowsMessage<Zix::StreamException>(HasSubstr(each.refusal)));
        EXPECT_FALSE(receiver.take<Zix::Entity>(each.name));
        EXPECT_TRUE(receiver.roots().empty());
        // A refusal must cost nothing: all that was attached is still there after the exception.
        EXPECT_THAT(receiver.replicas(), testing::UnorderedElementsAreArray(held));
        continue;
      }
      // The expectation is a function because the table is built before `connectLastTime` has
      // filled `held`. It is called here, ahead of `receive`, so it reports the state left by the
      // last connection.
      Zix::Ptr<Zix::Entity> const expected = each.pairsWith();
      receiver.receive(bytes);
      auto const taken = receiver.take<Zix::Entity>(each.name);
      ASSERT_TRUE(taken);
      // Matters most for "pbus", which stood in the peer's tree until this offer and must have
      // left it to be a root.
      EXPECT_FALSE(taken->parent());
      if (expected) {
        EXPECT_EQ(taken, expected);
      } else {
        // A null expectation stands for a new entity, so what was taken must not be one of the
        // attached roots.
        EXPECT_THAT(held, testing::Not(testing::Contains(taken)));
      }
    }
  }
}

}  // namespace
