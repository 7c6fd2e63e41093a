/*
 * Feeds hand-built records to a stream endpoint and checks that it refuses what breaks the format
 * or the rules for ids, naming the entity, the attribute and the reason. The table-driven cases go
 * through `expectRefused`, which builds a new `Receiver`, applies a sound prelude, then sends the
 * bad records and compares the state before and after. A new receiver is needed for each case
 * because a refusal stops an endpoint for good. Other tests let two live ends cross each other's
 * changes, cut the input short, or send unknown records, which are skipped and counted. Two tests
 * bound the CPU time that chosen ids and runs of markers can cost.
 */
#include <support/Link.h>
#include <support/Records.h>
#include <support/Trees.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <limits>
#include <string>

namespace {

using namespace Hardware::Ucd9012;
using namespace Support;
using testing::HasSubstr;
using testing::ThrowsMessage;

// The peer's ids; this end's are 5, 9, 13 and so on.
constexpr std::uint64_t root = 3;
// The peer's ids leave remainder 3 when divided by 4, so they run 3, 7, 11, 15 in the order in
// which the entities are numbered here.
constexpr std::uint64_t psoc = 7;
constexpr std::uint64_t mode = 11;
constexpr std::uint64_t pin = 15;
// The next id the peer could give out: well formed, but naming nothing yet.
constexpr std::uint64_t unused = 19;

// Failures name this in place of an entity path if the record belongs to the stream itself or its
// id can name no entity.
constexpr char const* theStream = "the stream";
constexpr char const* psocPath = "status/realPsocController/c";
constexpr char const* statusType = "Hardware::Ucd9012::Status";
constexpr char const* pinType = "Hardware::Gpio::PinConfig";

/// An endpoint to which a peer has sent a small tree and an argument.
struct Receiver {
  // The input leaves one id of each kind to test with: a completed root, a child in a collection,
  // a single child below that, and `pin`, an orphan that is never offered. The text "1.0" gives
  // later pieces a value that a refusal must leave alone.
  Receiver() {
    endpoint.receive(
        encode({orphan({statusType}, str("status"), root), offer(root, true),
                child(root, 260, str("c") + u64(psoc)), child(psoc, 397, str("mode") + u64(mode)),
                open(psoc, 393, piece("1.0")),
                orphan({"Hardware::Gpio::PinConfig"}, str("pin"), pin), complete(root)}));
  }

  // The entity count matters beside the description of the tree, since an orphan made by mistake
  // shows up only there. After the constructor it is 4, with one root.
  std::string state() const {
    return describe(*endpoint.take<Status>("status")) + std::to_string(endpoint.entityCount()) +
           " entities, roots: " + std::to_string(endpoint.roots().size());
  }

  // The low text limit lets a piece that announces 1001 characters exceed it without a large
  // input.
  Endpoint endpoint{Side::second, {.limits = {.maxTextSize = 1000}}};
};

// The last of `records` is the one to be refused. Those before it must not alter what
// `Receiver::state` shows, because the state is taken before all of them; an unfinished text or an
// opened marker meets that.
struct Refusal {
  Records records;
  char const* entity;
  char const* attribute;
  char const* reason;
};

/// `prelude` is applied first, as sound input.
void expectRefused(Refusal const& refusal, Records const& prelude = {}) {
  SCOPED_TRACE(refusal.records.back());
  Receiver receiver;
  receiver.endpoint.receive(encode(prelude));
  // Taken after the prelude, so that a deletion made there does not count as damage done by the
  // refused records.
  std::string const before = receiver.state();
  Records records = refusal.records;
  records.push_back(sized(psoc, 394, u8(1)));  // sound, but too late

  // All records arrive in one call, so the endpoint must stop in the middle of its input and not
  // just at the end of it.
  ASSERT_THROW(receiver.endpoint.receive(encode(records)), Zix::StreamException);
  // The failure stays readable after the throw, and its parts can be checked one by one rather
  // than as a single message.
  Zix::StreamException const& failure = receiver.endpoint.failure().value();
  EXPECT_STREQ(failure.entity().c_str(), refusal.entity);
  EXPECT_STREQ(failure.attribute().c_str(), refusal.attribute);
  EXPECT_THAT(failure.reason().c_str(), HasSubstr(refusal.reason));
  // The sound record at the end would set `hwReady`, so this also checks that nothing behind the
  // refused record was applied.
  EXPECT_EQ(receiver.state(), before);
}

// A negative attribute deletes: -397 removes the single child that 397 sets. INT32_MIN has no
// positive counterpart in 32 bits, so its row is reported by number and not by name. Its reserved
// byte is refused although the attribute is unknown, which would otherwise only be skipped.
TEST(StreamBadInput, AMalformedRecordIsRefusedWithWhatAndWhere) {
  // A piece gives its offset, the size of the whole text and some characters. With offset ~0U,
  // adding the 3 characters of "2.0" in 32 bits wraps to 2, which would pass a plain comparison
  // with the size of 2. The two pieces of a size of 3 leave a gap: the first ends at 1, the second
  // starts at 2.
  Refusal const refusals[] = {
      // The header
      {{{psoc, 394, 0, 2, 0, 0, u8(1)}}, psocPath, "hwReady", "size does not describe"},
      {{{psoc, 394, 1, 1, 0, 0, u8(1)}}, psocPath, "hwReady", "size does not describe"},
      {{{psoc, 394, 2, 0, 0, 0, u8(1)}}, psocPath, "hwReady", "size does not describe"},
      {{{psoc, 394, 0, 1, 152, 0, u8(1)}}, psocPath, "hwReady", "152 is not a record code"},
      {{{psoc, 394, 0, 1, 0, 1, u8(1)}}, psocPath, "hwReady", "reserved byte"},
      {{{psoc, INT32_MIN, 1, 0, 0, 1, ""}}, psocPath, "attribute -2147483648", "reserved byte"},
      {{sized(0, 394, u8(1))}, theStream, "attribute 394", "entity id 0 can name no entity"},
      {{sized(8, 394, u8(1))}, theStream, "attribute 394", "entity id 8 can name no entity"},
      // Values
      {{sized(psoc, 389, u16(1))}, psocPath, "generationIdReadVoltage", "too short"},
      {{sized(psoc, 389, u64(~0ULL))}, psocPath, "generationIdReadVoltage", "too long"},
      {{sized(psoc, 394, u8(2))}, psocPath, "hwReady", "2 is not a truth value"},
      {{open(psoc, -397, u16(0xffff) + "mode")}, psocPath, "diagModeStatus", "too short"},
      {{open(psoc, -397, str("mode") + "?")}, psocPath, "diagModeStatus", "too long"},
      {{child(psoc, 397, str("mode") + u32(unused))}, psocPath, "diagModeStatus", "too short"},
      {{child(psoc, 397, str("mode") + u64(unused) + "?")}, psocPath, "diagModeStatus", "too long"},
      // Texts
      {{open(psoc, 393, piece(0, 1001, "2"))}, psocPath, "firmwareVersion", "limit of 1000"},
      {{open(psoc, 393, piece(0, 2, "2.0"))}, psocPath, "firmwareVersion", "past the end"},
      {{open(psoc, 393, piece(~0U, 2, "2.0"))}, psocPath, "firmwareVersion", "past the end"},
      {{open(psoc, 393, piece(0, 2, ""))}, psocPath, "firmwareVersion", "carries no text"},
      {{open(psoc, 393, piece(1, 2, "0"))}, psocPath, "firmwareVersion", "continues no text"},
      {{open(psoc, 393, piece(0, 3, "2")), open(psoc, 393, piece(2, 3, "0"))},
       psocPath,
       "firmwareVersion",
       "continues no text"},
      // Markers and sync mode
      {{{root, 260, 1, 0, 150, 0, u8(3) + u32(0)}},
       "status",
       "realPsocController",
       "3 is not a kind of marker"},
      {{beginMarker(root, 260), {root, 260, 1, 0, 150, 0, u8(2) + u64(0)}},
       "status",
       "realPsocController",
       "too long"},
      {{sized(root, 135, u32(3))}, "status", "sync mode record", "3 is not a sync mode"},
      // The stream's own records
      {{orphan({"No::Such"}, str("x"), unused)}, theStream, "orphan record", "No::Such"},
      {{orphan({}, str("x"), unused)}, theStream, "orphan record", "too short"},
      {{orphan({"Hardware::Ucd9012::UcdCause"}, str("x"), unused)},
       theStream,
       "orphan record",
       "not an entity"},
      {{orphan({statusType}, str("x") + "?", unused)}, theStream, "orphan record", "too long"},
      {{open(1, 136, u8(3) + str(str("x")))}, theStream, "orphan record", "section 1 is missing"},
      {{open(1, 136, u8(1) + u16(0xffff))}, theStream, "orphan record", "too short"},
      {{open(1, 137, u64(pin) + u8(2))}, theStream, "offer record", "not a truth value"},
      {{open(1, 138, u64(pin) + "?")}, theStream, "forget record", "too long"},
      {{complete(root)}, theStream, "complete record", "not a root that is arriving"},
      {{complete(pin)}, theStream, "complete record", "not a root that is arriving"},
      {{complete(unused)}, theStream, "complete record", "not a root that is arriving"},
      {{open(1, 140, u64(pin) + u32(9))}, theStream, "holders record", "too short"},
      {{open(1, 140, u64(psoc))}, theStream, "holders record", "not an orphan of the peer"},
  };
  for (Refusal const& refusal : refusals) expectRefused(refusal);
}

// The peer may use only ids from 3 that leave remainder 3 when divided by 4. So 20 and 22 are
// refused for their remainders 0 and 2, and 5 because it belongs to this end's own sequence. The
// other three are well formed but in use.
TEST(StreamBadInput, AnIdThatIsReservedOrTakenIsRefused) {
  struct {
    std::uint64_t id;
    char const* reason;
  } const cases[] = {
      {0, "reserved"}, {1, "reserved"},          {20, "reserved"},         {22, "reserved"},
      {5, "reserved"}, {root, "another entity"}, {mode, "another entity"}, {pin, "another entity"},
  };
  for (auto const& [id, reason] : cases) {
    expectRefused({{orphan({statusType}, str("x"), id)}, theStream, "orphan record", reason});
    // "c" exists and "new" does not. As the state must not change, the id has to be checked before
    // the existing "c" is replaced.
    for (char const* const name : {"c", "new"}) {
      expectRefused(
          {{child(root, 260, str(name) + u64(id))}, "status", "realPsocController", reason});
    }
  }
}

// An id is used up once its entity has gone, however it went. Deleting "c" also voids the id of
// `mode` below it. In the last case 27 comes before 23 and 19, so the check cannot assume that ids
// arrive in ascending order.
TEST(StreamBadInput, AVoidIdIsRefused) {
  struct {
    char const* what;
    Records voiding;
    std::uint64_t id;
  } const cases[] = {
      {"a deleted child's", {open(root, -260, str("c"))}, psoc},
      {"that of a child below a deleted one", {open(root, -260, str("c"))}, mode},
      {"a replaced single child's",
       {child(psoc, 386, str("a") + u64(unused)), child(psoc, 386, str("b") + u64(23))},
       unused},
      {"a forgotten orphan's", {open(1, 138, u64(pin))}, pin},
      {"that of an orphan given out of order",
       {orphan({pinType}, str("a"), 27), orphan({pinType}, str("b"), 23),
        orphan({pinType}, str("c"), unused), open(1, 138, u64(27))},
       27},
  };
  char const* const reason = "has left the stream: the peer announces it again";
  for (auto const& [what, voiding, id] : cases) {
    // The table's `voiding` records are passed as the prelude, so they must be accepted, and only
    // the reuse of the id is refused.
    SCOPED_TRACE(what);
    expectRefused({{orphan({statusType}, str("x"), id)}, theStream, "orphan record", reason},
                  voiding);
    expectRefused(
        {{child(root, 260, str("new") + u64(id))}, "status", "realPsocController", reason},
        voiding);
  }
}

TEST(StreamBadInput, OnlyAnOrphanCanBeOfferedOrForgotten) {
  // A root that was already offered, a child and an id that names nothing: none of them is an
  // orphan any more, or yet.
  for (std::uint64_t const id : {root, psoc, unused}) {
    expectRefused({{offer(id, true)}, theStream, "offer record", "not an orphan of the peer"});
    expectRefused(
        {{open(1, 138, u64(id))}, theStream, "forget record", "not an orphan of the peer"});
  }
}

TEST(StreamBadInput, AnOfferOfAnOrphanWhoseAdapterHasLostItsEntityIsRefused) {
  Receiver receiver;
  // This detaches the entity while the endpoint still knows the id as an orphan, so the offer gets
  // past the check for an orphan and has to fail on the missing entity.
  receiver.endpoint.out()->demuxer()->reactor(Zix::EntityId{pin})->notifierIs(nullptr);
  EXPECT_THAT([&] { receiver.endpoint.receive(encode({offer(pin, true)})); },
              ThrowsMessage<Zix::StreamException>(HasSubstr("entity is gone")));
}

TEST(StreamBadInput, ANotificationThatCrossesItsChildsDeletionIsCalledThat) {
  auto const status = statusFactory("status");
  status->realPsocControllerIs("c");
  Link link;
  // The notification is not sent yet when the source deletes "c", so the two changes cross once
  // the link settles.
  link.mirror(status)->realPsocControllerNotify("c");
  status->realPsocControllerDel("c");
  EXPECT_THAT([&] { link.settle(); },
              ThrowsMessage<Zix::StreamException>(HasSubstr("has crossed its deletion")));
}

TEST(StreamBadInput, ANotificationOfThePeersChildThatCrossesItsDeletionStopsTheStream) {
  auto const status = statusFactory("status");
  Link link;
  auto const replica = link.mirror(status);
  // Here the replica creates the controller, so its id comes from the peer of the source. The late
  // notification then looks like a void id being announced again, and the reason differs from that
  // of the test above.
  replica->realPsocControllerIs("c");
  link.settle();
  replica->realPsocControllerNotify("c");
  status->realPsocControllerDel("c");
  EXPECT_THAT([&] { link.settle(); },
              ThrowsMessage<Zix::StreamException>(HasSubstr("the peer announces it again")));
  // The deletion stands: the late notification must not bring the controller back.
  EXPECT_EQ(status->realPsocController("c"), nullptr);
}

TEST(StreamBadInput, NoChoiceOfIdsCostsMuchMoreThanIdsInSequence) {
  // Each step must be a multiple of 4, so that 3 + n * step remains an id that the peer may give
  // out.
  auto const cost = [](std::uint64_t step) {
    Records records;
    for (std::uint64_t n = 0; n < 20'000; ++n) {
      records.push_back(orphan({"Fru::Gpo"}, str(""), 3 + n * step));
    }
    // Encoding stays outside the measured time, which covers only what the endpoint does.
    Bytes const bytes = encode(records);
    Endpoint endpoint(Side::second);
    std::clock_t const start = std::clock();
    endpoint.receive(bytes);
    return std::clock() - start;
  };
  // Step 4 yields 3, 7, 11 and so on, the densest sequence the peer can use.
  std::clock_t const inSequence = cost(4);
  // Multiples of the sizes that hash tables commonly take: primes, and powers of two.
  for (std::uint64_t const step : {20'753ULL * 10'273 * 128, 1ULL << 40}) {
    // With a step of 1 << 40 the low 40 bits of every id are the same, and with the other step the
    // remainders by 20753, 10273 and 128 are. A table that picks buckets that way would put all
    // 20,000 ids into one and search it each time. The factor of 50 leaves room for ordinary
    // noise.
    EXPECT_LT(cost(step), 50 * inSequence) << step;
  }
}

// These four share one signature, so that a `MarkerRun` can hold any of them as a function
// pointer. 260 is the collection of controllers.
Record begin(std::uint64_t id) { return beginMarker(id, 260); }
Record end(std::uint64_t id) { return endMarker(id, 260); }
Record streaming(std::uint64_t id) { return sized(id, 135, u32(0)); }
Record resynchronising(std::uint64_t id) { return sized(id, 135, u32(2)); }

/// Markers that a peer sends on a collection of as many controllers as there are markers.
struct MarkerRun {
  char const* what;
  Record (*marker)(std::uint64_t status);
  bool atSource = false;      ///< The receiver of a writable mirror sends them to its source.
  bool withOneAgain = false;  ///< Each is followed by the first controller, announced again.
};

/// The CPU time that the markers take, apart from that of the mirror before them. They are sent
/// three times, and the fastest counts, as other work on the machine slows some turns down.
std::clock_t costOf(MarkerRun const& run, std::size_t count) {
  auto const name = [](std::size_t n) { return "c" + std::to_string(n); };
  // `status` and `first` are ids as `endpoint` knows them, which depend on the end that receives
  // the markers.
  auto const timed = [&](Endpoint& endpoint, std::uint64_t status, std::uint64_t first) {
    Records records;
    for (std::size_t n = 0; n < count; ++n) {
      records.push_back(run.marker(status));
      if (run.withOneAgain) records.push_back(child(status, 260, str(name(0)) + u64(first)));
    }
    Bytes const bytes = encode(records);
    std::clock_t least = std::numeric_limits<std::clock_t>::max();
    // The same bytes go to the same endpoint each time, so a run must consist of records that may
    // be repeated without being refused.
    for (int turn = 0; turn < 3; ++turn) {
      std::clock_t const start = std::clock();
      endpoint.receive(bytes);
      least = std::min(least, std::clock() - start);
    }
    return least;
  };
  // The source numbers these entities itself, so the ids are looked up once the mirror is settled.
  // In the other branch the records fix them in advance.
  if (run.atSource) {
    auto const status = statusFactory("status");
    for (std::size_t n = 0; n < count; ++n) status->realPsocControllerIs(name(n));
    Link link;
    link.mirror(status);
    return timed(link.a, idOn(link.a, status), idOn(link.a, status->realPsocController(name(0))));
  }
  Records offered{orphan({statusType}, str("status"), root), offer(root, true)};
  for (std::size_t n = 0; n < count; ++n) {
    // The ids continue the peer's sequence: 7 for "c0", 11 for "c1", 15 for "c2".
    offered.push_back(child(root, 260, str(name(n)) + u64(psoc + 4 * n)));
  }
  offered.push_back(complete(root));
  Endpoint endpoint(Side::second);
  endpoint.receive(encode(offered));
  return timed(endpoint, root, psoc);
}

TEST(StreamBadInput, NoRunOfMarkersCostsMuchMoreThanItsBytes) {
  MarkerRun const runs[] = {
      {"end markers", end},
      {"begin markers", begin},
      {"sync mode 0", streaming},
      {"sync mode 2", resynchronising},
      {"begin markers, each with a controller again", begin, false, true},
      {"end markers at the source", end, true},
      {"begin markers at the source", begin, true},
      {"sync mode 0 at the source", streaming, true},
  };
  // Large enough for the members to outweigh the fixed costs; the second measurement uses 16,000.
  constexpr std::size_t count = 4'000;
  for (MarkerRun const& run : runs) {
    SCOPED_TRACE(run.what);
    std::clock_t const once = costOf(run, count);
    std::clock_t const fourfold = costOf(run, 4 * count);
    // Four times the records and the members cost four times as much, or sixteen if each record
    // walks the members.
    EXPECT_LT(fourfold, 8 * std::max<std::clock_t>(once, 1));
  }
}

// The input is only the two bytes of the length, with no body behind them, so the endpoint must
// refuse without waiting for the rest.
TEST(StreamBadInput, AnImpossibleLengthIsRefusedAsSoonAsItIsWhole) {
  for (unsigned const length : {0U, 2U, 23U, 32769U, 65535U}) {
    std::string const text = u16(static_cast<std::uint16_t>(length));
    auto const bytes = std::as_bytes(std::span(text));
    auto const refused = ThrowsMessage<Zix::StreamException>(
        HasSubstr("no record has " + std::to_string(length) + " bytes"));

    Receiver atOnce;
    EXPECT_THAT([&] { atOnce.endpoint.receive(bytes); }, refused);
    Receiver byteByByte;
    // One byte is no whole length yet, so this call must not throw; it stands outside a matcher,
    // and an exception here fails the test.
    byteByByte.endpoint.receive(bytes.first(1));
    EXPECT_THAT([&] { byteByByte.endpoint.receive(bytes.last(1)); }, refused);
  }
}

TEST(StreamBadInput, InputMayEndOnlyBetweenRecordsAndTexts) {
  // Both records carry one character and are equally long, so half of the bytes ends exactly
  // between them, with one of the text's two characters received.
  Bytes const bytes =
      encode({open(psoc, 393, piece(0, 2, "2")), open(psoc, 393, piece(1, 2, "!"))});
  auto const endAfter = [&](std::size_t size) {
    // `size` is copied because the returned function runs after this parameter has gone. `bytes`
    // outlives both.
    return [&, size] {
      Receiver receiver;
      receiver.endpoint.receive(std::span(bytes).first(size));
      receiver.endpoint.endOfInput();
    };
  };
  auto const stops = [](char const* text) {
    return ThrowsMessage<Zix::StreamException>(HasSubstr(text));
  };
  EXPECT_THAT(endAfter(1), stops("in the middle of a record"));
  EXPECT_THAT(endAfter(bytes.size() / 2),
              stops("/c, firmwareVersion: the input ends in the middle of a text"));
  EXPECT_THAT(endAfter(bytes.size() - 1), stops("in the middle of a record"));
  EXPECT_NO_THROW(endAfter(bytes.size())());
}

TEST(StreamBadInput, AStoppedStreamWritesNothingAndRepeatsItsFirstReason) {
  Receiver receiver;
  Endpoint& endpoint = receiver.endpoint;
  auto const stopped = ThrowsMessage<Zix::StreamException>(HasSubstr("not a truth value"));
  EXPECT_THAT([&] { endpoint.receive(encode({sized(psoc, 394, u8(2))})); }, stopped);

  // A local change after the failure, which would give a working stream something to write.
  endpoint.take<Status>("status")->realPsocControllerIs("late");
  EXPECT_THAT([&] { endpoint.flush(); }, stopped);
  // This record is bad in its own way, but the first reason must be repeated, not replaced.
  EXPECT_THAT([&] { endpoint.receive(encode({sized(0, 0, "")})); }, stopped);
  EXPECT_THAT([&] { endpoint.offer(statusFactory("late"), Access::readOnly); }, stopped);
  EXPECT_TRUE(endpoint.output().empty());
}

// Unknown attributes, markers on them and records for entities that are not there do not stop the
// stream, unlike malformed ones. Each of the seven counts as one skipped record.
TEST(StreamBadInput, WhatIsMerelyUnknownIsSkippedAndCounted) {
  Receiver receiver;
  Records const unknown = {
      open(psoc, 999, "from a newer model"),
      open(psoc, INT32_MIN, ""),
      beginMarker(psoc, 999),
      open(1, 199, "from a newer stream"),
      beginMarker(1, 136),
      sized(mode, 260, u32(1)),  // of a child that has just been deleted here
      child(unused, 397, str("x") + u64(23)),
  };
  auto const controller = receiver.endpoint.take<Status>("status")->realPsocController("c");
  // `deleted` keeps the entity reachable, so that the test can check that the record addressed to
  // it was not applied.
  auto const deleted = controller->diagModeStatusDel("mode");
  std::string const before = receiver.state();

  receiver.endpoint.receive(encode(unknown));
  EXPECT_EQ(receiver.endpoint.skippedRecords(), unknown.size());
  EXPECT_EQ(receiver.state(), before);
  EXPECT_EQ(deleted->epoch(), 0U);

  // A sound record is still applied afterwards, so skipping has left the stream in step.
  receiver.endpoint.receive(encode({sized(psoc, 394, u8(1))}));
  EXPECT_TRUE(controller->hwReady());
}

TEST(StreamBadInput, AnOrphanOfANewerTypeIsMadeAsItsNearestKnownBase) {
  Endpoint endpoint(Side::second);
  // The type names run from the most derived to the most basic. The first is unknown here, so the
  // second is taken although the third is listed as well.
  endpoint.receive(encode({orphan({"Newer::Status", "Hardware::Ucd9012::ControllerStatus",
                                   "Hardware::PowerController::ControllerStatus"},
                                  str("c"), root),
                           offer(root, false)}));
  EXPECT_EQ(endpoint.roots().at(0)->fwkType(), ControllerStatus::_fwkType());
}

// Two ends of one side would number their entities from the same sequence. The mistake must be
// reported before anything is made, hence the count of 0.
TEST(StreamBadInput, TwoEndsOfTheSameSideAreTold) {
  for (Side const side : {Side::first, Side::second}) {
    Endpoint one(side);
    Endpoint other(side);
    one.offer(statusFactory("status"), Access::readOnly);
    EXPECT_THAT([&] { other.receive(drain(one)); },
                ThrowsMessage<Zix::StreamException>(HasSubstr("both ends have the same side")));
    EXPECT_EQ(other.entityCount(), 0U);
  }
}

}  // namespace
