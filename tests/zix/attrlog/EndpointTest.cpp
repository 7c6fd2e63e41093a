/*
 * Drives pairs of stream endpoints by hand and checks what the sending end owes, writes, waits
 * for, refuses and lets go of. A typical test changes a source tree, moves bytes from one end's
 * output into the other end, and compares the replica with the source. `link.settle()` is used
 * where both ends may run until they are done, whereas flush, output, receive and consume, or
 * `drain`, serve where a test has to stop halfway. Small output buffers, down to 128 bytes, make
 * the endpoint spread its work over several flushes.
 */
#include <support/Link.h>
#include <support/Records.h>
#include <support/Trees.h>
#include <zix/core/Dir.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using namespace Hardware::Ucd9012;
using namespace Support;
using testing::HasSubstr;
using testing::ThrowsMessage;

// Matches a callable that throws a stream exception whose message contains the text.
auto stops(std::string const& text) { return ThrowsMessage<Zix::StreamException>(HasSubstr(text)); }

TEST(StreamEndpoint, BytesMayBeTakenAndGivenInPortionsOfAnySize) {
  // Portions of 1 or 2 bytes cut through the records, so the receiver has to keep an incomplete
  // one until the rest comes, while 1000 may bring several records at once.
  for (std::size_t const portion : {1U, 2U, 23U, 25U, 1000U}) {
    SampleTrees const trees;
    Link link({.limits = {.outputBufferSize = 300}});
    trees.offerOn(link.a, Access::readOnly);
    while (link.a.owes()) {
      link.a.flush();
      auto const bytes = link.a.output().first(std::min(portion, link.a.output().size()));
      link.b.receive(bytes);
      // The bytes are a view of the output, so they are consumed only after the other end has
      // received them.
      link.a.consume(bytes.size());
    }
    link.b.endOfInput();
    EXPECT_EQ(describe(*link.b.take<Config>("config")), describe(*trees.config));
    EXPECT_EQ(describe(*link.b.take<Status>("status")), describe(*trees.status));
  }
}

TEST(StreamEndpoint, AStreamThatOwesNothingNeitherWritesNorReadsTheTree) {
  for (auto const flow : flowControls) {
    auto const status = statusFactory("status");
    Link link({.flowControl = flow});
    EXPECT_FALSE(link.a.owes());
    link.a.offer(status, Access::writable);
    EXPECT_TRUE(link.a.owes());
    // The offer is owed but has not been sent, so the other end has nothing to give yet.
    EXPECT_FALSE(link.b.take<Status>("status"));
    link.settle();

    auto const psoc = status->realPsocControllerIs("c");
    EXPECT_TRUE(link.a.owes());
    link.b.receive(drain(link.a));
    // What came from the peer must not be owed back to it.
    EXPECT_FALSE(link.b.owes());

    // Counted after everything has been sent: a flush that read attributes just to find that there
    // is nothing to do would raise the sum.
    auto const reads = status->readCount() + psoc->readCount();
    link.a.flush();
    EXPECT_FALSE(link.a.owes());
    EXPECT_EQ(status->readCount() + psoc->readCount(), reads);
  }
}

TEST(StreamEndpoint, AReferenceWaitsWithoutSpinningUntilItsTargetIsOfferedOrItIsDeleted) {
  for (auto const flow : flowControls) {
    auto const status = statusFactory("status");
    auto const target = Zix::make<PsocControllerStatus>("outside");
    status->controllerIs(target);
    Link link({.flowControl = flow});
    auto const replica = link.mirror(status);
    // The target has not been offered, so the link comes to rest with the reference unresolved and
    // the replica without it.
    EXPECT_TRUE(link.a.waits());
    EXPECT_FALSE(replica->controller("outside"));

    // A waiting reference must not hold up later changes of the same entity.
    status->realPsocControllerIs("meanwhile");
    link.settle();
    EXPECT_TRUE(replica->realPsocController("meanwhile"));
    EXPECT_TRUE(link.a.waits());

    auto const targetReplica = link.mirror(target);
    EXPECT_FALSE(link.a.waits());
    EXPECT_EQ(replica->controller("outside").get(), targetReplica.get());

    // This target is never offered. Deleting the reference is the other way for the wait to end.
    status->controllerIs(Zix::make<PsocControllerStatus>("never"));
    link.settle();
    EXPECT_TRUE(link.a.waits());
    status->controllerDel("never");
    link.settle();
    EXPECT_FALSE(link.a.waits());
  }
}

TEST(StreamEndpoint, AFullOutputDoesNotStopTheInput) {
  auto const status = statusFactory("status");
  auto const psoc = status->realPsocControllerIs("c");
  Link link({.limits = {.outputBufferSize = 128}});
  auto const replica = link.mirror(status);
  // A text of 1000 characters does not fit in 128 bytes, so after the flush part of it is still
  // owed.
  psoc->resetDescriptionIs(std::string(1000, 'r'));
  link.a.flush();

  replica->realPsocController("c")->diagModeStatusIs("mode")->epochIs(7);
  // The output of `link.a` has not been consumed at this point, yet it must apply what the peer
  // has sent.
  link.a.receive(drain(link.b));
  EXPECT_EQ(psoc->diagModeStatus("mode")->epoch(), 7U);
  link.settle();
  EXPECT_EQ(describe(*replica), describe(*status));
}

TEST(StreamEndpoint, ABusyEntityStarvesNeitherItsOtherAttributesNorOtherEntities) {
  auto const status = statusFactory("status");
  auto const busy = status->realPsocControllerIs("busy");
  auto const calm = status->realPsocControllerIs("calm");
  Link link({.flowControl = FlowControl::alwaysDefer, .limits = {.outputBufferSize = 128}});
  auto const replica = link.mirror(status);

  // Each turn makes three attributes of `busy` owed again and then takes away no more than the
  // output holds. If the endpoint began with the same ones each time, neither `hwReady` would get
  // through in the five turns. Settling instead would hide that, since it would deliver everything
  // in the end.
  for (unsigned turn = 1; turn <= 5; ++turn) {
    // These three fill the output.
    busy->temperatureIs(turn);
    busy->generationIdReadVoltageIs(turn);
    busy->generationIdTemperatureIs(turn);
    busy->hwReadyIs(true);
    calm->hwReadyIs(true);
    link.a.flush();
    link.b.receive(takeOutput(link.a));
  }
  EXPECT_TRUE(replica->realPsocController("busy")->hwReady());
  EXPECT_TRUE(replica->realPsocController("calm")->hwReady());
}

TEST(StreamEndpoint, AnEntityIsOfferedOrAttachedOnlyOnce) {
  auto const mirrored = statusFactory("mirrored");
  auto const queued = statusFactory("queued");
  auto const attached = statusFactory("attached");
  Link link;
  link.mirror(mirrored);
  link.b.offer(statusFactory("theirs"), Access::writable);
  link.settle();
  link.a.offer(queued, Access::readOnly);
  link.a.attach(attached);

  // Besides null and an entity without a log, these are a root and a descendant of a tree already
  // sent, the same for a tree still queued, an attached root, and a replica of the peer's tree.
  // The children are made here, after their trees were offered, and count as part of those trees
  // nonetheless.
  Zix::Ptr<Zix::Entity> const refused[] = {
      nullptr,  Zix::make<Zix::Dir>("has no attribute log"),
      mirrored, mirrored->realPsocControllerIs("c"),
      queued,   queued->realPsocControllerIs("c")->diagModeStatusIs("m"),
      attached, link.a.take<Status>("theirs")};
  for (auto const& entity : refused) {
    EXPECT_THROW(link.a.offer(entity, Access::writable), Zix::RangeException);
    EXPECT_THROW(link.a.attach(entity), Zix::RangeException);
  }
  link.settle();
  // These are `mirrored` and `queued`: the refused calls have added nothing, and what `link.b`
  // offers itself is not among its roots.
  EXPECT_EQ(link.b.roots().size(), 2U);
}

/// A directory is no part of a tree: what it holds is a root, and can be offered.
TEST(StreamEndpoint, ARootThatADirectoryHoldsCanBeOffered) {
  auto const status = statusFactory("status");
  auto const mounts = Zix::make<Zix::Dir>("mounts");
  mounts->entityIs(status);
  // The root does have a parent now, so having one is not in itself a reason for refusal.
  ASSERT_EQ(status->parent(), mounts);
  Link link;
  EXPECT_TRUE(link.mirror(status));
}

TEST(StreamEndpoint, TheLongestNameAndTextArriveAndOneByteMoreIsReported) {
  // A record has 32768 bytes, of which the header, the name's length and the id take 34.
  constexpr std::size_t longestName = 32734;
  // More than three records' worth, so such a text has to travel in several of them.
  constexpr std::size_t longestText = 100'000;
  struct {
    void (*change)(ControllerStatus&, std::size_t excess);
    char const* report;
  } const cases[] = {
      {[](ControllerStatus& c, std::size_t excess) {
         c.diagModeStatusIs(std::string(longestName + excess, 'n'));
       },
       "/c, diagModeStatus: a name is too long"},
      {[](ControllerStatus& c, std::size_t excess) {
         c.firmwareVersionIs(std::string(longestText + excess, 't'));
       },
       "/c, firmwareVersion: a text of 100001 bytes is over the limit of 100000"},
  };
  for (auto const flow : flowControls) {
    for (auto const& [change, report] : cases) {
      auto const status = statusFactory("status");
      auto const psoc = status->realPsocControllerIs("c");
      Link link({.flowControl = flow, .limits = {.maxTextSize = longestText}});
      auto const replica = link.mirror(status);
      change(*psoc, 0);
      link.settle();
      EXPECT_TRUE(describe(*replica) == describe(*status));

      // One byte too many is reported at the flush, not at the change, and leaves no part of a
      // record in the output.
      change(*psoc, 1);
      EXPECT_THAT([&] { link.a.flush(); }, stops(report));
      EXPECT_TRUE(link.a.output().empty());
    }
  }

  Endpoint endpoint(Side::first);
  // The offer itself accepts the name, and the report comes only when its record is to be written.
  endpoint.offer(statusFactory(std::string(70'000, 'n')), Access::readOnly);
  EXPECT_THAT([&] { endpoint.flush(); }, stops("offer record: a name is too long"));
  EXPECT_TRUE(endpoint.output().empty());
}

TEST(StreamEndpoint, UnworkableLimitsAreRefused) {
  using Zix::NboAttrLog::Limits;
  // Each of these breaks one limit and leaves the others at their defaults. 127 is one byte less
  // than the smallest buffer that the tests above use.
  for (Limits const limits : {Limits{.outputBufferSize = 127}, Limits{.outputBufferSize = SIZE_MAX},
                              Limits{.maxTextSize = SIZE_MAX}}) {
    EXPECT_THROW(Endpoint(Side::first, {.limits = limits}), Zix::RangeException);
  }
}

TEST(StreamEndpoint, OutputStaysInPlaceUntilConsumedEvenIfTheBufferIsOutgrown) {
  auto const config = configFactory("config");
  Link link({.limits = {.outputBufferSize = 256}});
  auto const replica = link.mirror(config);
  config->realPsocControllerIs("first", "", nullptr, nullptr, nullptr);
  // A view into the output, which is still unconsumed when the next change needs far more than the
  // 256 bytes.
  auto const seen = link.a.output();
  Bytes const copy(seen.begin(), seen.end());

  // One announcement, with the two entities that it introduces.
  std::string const name(30'000, 'n');
  config->realPsocControllerIs(name, "", nullptr, Zix::make<Hardware::Gpio::PinConfig>(name),
                               Zix::make<Hardware::Gpio::PinStatus>(name));
  // Three names of 30'000 bytes, for the controller and its two pins, have been written without a
  // flush.
  ASSERT_GT(link.a.output().size(), 90'000U);
  // An owner may still be sending from the old view, so growth must neither move nor overwrite
  // these bytes.
  EXPECT_TRUE(std::ranges::equal(seen, copy));
  link.settle();
  EXPECT_TRUE(describe(*replica) == describe(*config));
}

TEST(StreamEndpoint, ConsumingMoreThanIsLeftIsRefusedAndTakesNothing) {
  Endpoint endpoint(Side::first);
  endpoint.offer(statusFactory("status"), Access::readOnly);
  endpoint.flush();
  // In the second round one byte is already gone, so a check against what was once written,
  // instead of what is left, would let `left + 1` pass.
  for (std::size_t const taken : {0U, 1U}) {
    endpoint.consume(taken);
    std::size_t const left = endpoint.output().size();
    ASSERT_THROW(endpoint.consume(left + 1), Zix::RangeException);
    EXPECT_EQ(endpoint.output().size(), left);
  }
}

TEST(StreamEndpoint, ClosingLetsGoOfEveryEntityWhateverIsPending) {
  SampleTrees const trees;
  auto const queued = statusFactory("queued");
  auto const attached = statusFactory("attached");
  Link link({.flowControl = FlowControl::alwaysDefer});
  trees.offerOn(link.a, Access::readOnly);
  link.settle();
  auto const replica = link.b.take<Status>("status");
  std::string const before = describe(*replica);
  // Leaves a reference waiting once the link has settled. An owed change, an unsent offer and an
  // attached entity follow, so that the close meets each of these states.
  trees.status->controllerIs(Zix::make<PsocControllerStatus>("waiting"));
  link.settle();
  trees.status->realPsocController("psoc")->hwReadyIs(true);
  link.a.offer(queued, Access::readOnly);
  link.a.attach(attached);

  link.a.close();
  link.b.close();
  for (Status const* root : {trees.status.get(), replica.get(), queued.get(), attached.get()}) {
    // The one reference left is the pointer that the test itself holds.
    EXPECT_EQ(root->references(), 1U) << root->name();
    EXPECT_TRUE(root->reactors().empty()) << root->name();
  }
  EXPECT_TRUE(replica->realPsocController("psoc")->reactors().empty());
  // The replica stays as it was, without the change that was still owed to it.
  EXPECT_EQ(describe(*replica), before);
  EXPECT_FALSE(link.a.owes() || link.a.waits() || link.a.failure());
  EXPECT_THAT([&] { link.a.flush(); },
              ThrowsMessage<Zix::InternalException>(HasSubstr("the endpoint is closed")));
}

}  // namespace
