/*
 * Checks that a tree offered read-only is changed neither by records from the peer nor by changes
 * of the replica. The fixture offers both sample trees at `link.a` and settles. Records written by
 * hand are then fed to that end, which must refuse them and keep the source as it was, while a
 * change of the replica is caught at `link.b` when it flushes. On the same link the peer can still
 * offer a writable tree of its own, which may refer to entities of the read-only one.
 */
#include <support/Link.h>
#include <support/Records.h>
#include <support/Trees.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace {

using namespace Hardware::Ucd9012;
using namespace Support;
using testing::HasSubstr;
using testing::ThrowsMessage;

/// Both sample trees, offered read-only at `link.a`.
struct ReadOnlyMirror {
  // The peer name appears in the messages that the refusals are expected to give.
  explicit ReadOnlyMirror(FlowControl flowControl = FlowControl::stream)
      : link({.peerName = "agent", .flowControl = flowControl}) {
    trees.offerOn(link.a, Access::readOnly);
    link.settle();
  }

  std::uint64_t id(Zix::Ptr<Zix::Entity const> const& entity) const { return idOn(link.a, entity); }
  std::string source() const { return describe(*trees.config) + describe(*trees.status); }

  SampleTrees trees;
  Link link;
};

TEST(StreamReadOnly, NothingThatThePeerSendsChangesTheSource) {
  // Every such mirror has the same ids.
  ReadOnlyMirror const model;
  auto const controller = model.trees.status->controller("ucd9012");
  std::uint64_t const root = model.id(model.trees.status);
  std::uint64_t const status = model.id(controller);
  std::uint64_t const command = model.id(controller->diagCommandStatus());
  std::uint64_t const pin =
      model.id(model.trees.config->controller("ucd9012")->resetGpioPinConfig());
  // The peer may give out id 5 itself. It provides a root of the peer's own, under which a record
  // can then try to bind an id that is already ours.
  Record const ownRoot = orphan({"Hardware::Ucd9012::Status"}, str("status"), 5);

  char const* const atRoot = "write-update from readonly proxy: status peerName: agent";
  char const* const below = "write-update from readonly proxy: status/realUcd9012Controller/";
  // The first nine cases write to entities of the offered trees. The next three use ids as if the
  // peer had introduced them as orphans, and the last two bind an id that is in use to a new
  // entity.
  struct {
    Records records;
    char const* reason;
  } const cases[] = {
      {{sized(command, 260, u32(9))}, below},
      {{open(status, 259, piece(0, 2, "9"))}, below},
      {{child(root, 260, str("new") + u64(5))}, atRoot},
      {{open(root, -261, str("ucd9012"))}, atRoot},
      {{open(root, -144, u16(8) + u16(0) + u32(-260U) + str("psoc"))}, atRoot},
      {{beginMarker(root, 261), endMarker(root, 261)}, atRoot},
      {{beginMarker(status, 397)}, below},
      {{sized(root, 135, u32(2)), sized(root, 135, u32(1))}, atRoot},
      {{sized(pin, 135, u32(2))}, "write-update from readonly proxy: reset"},
      {{offer(root, true)}, "not an orphan of the peer"},
      {{offer(pin, true)}, "not an orphan of the peer"},
      {{open(1, 138, u64(pin))}, "not an orphan of the peer"},
      {{orphan({"Hardware::Ucd9012::Status"}, str("status"), root)}, "bound to another entity"},
      {{ownRoot, child(5, 258, str("ucd9012") + u64(status))}, "bound to another entity"},
  };
  for (auto const& each : cases) {
    SCOPED_TRACE(each.records.back());
    // Made anew for each case, since a refusal ends the stream.
    ReadOnlyMirror mirror;
    EXPECT_THAT([&] { mirror.link.a.receive(encode(each.records)); },
                ThrowsMessage<Zix::StreamException>(HasSubstr(each.reason)));
    EXPECT_EQ(mirror.source(), model.source());
  }
}

TEST(StreamReadOnly, ThePeerMayOfferATreeOfItsOwnEvenUnderTheSameName) {
  ReadOnlyMirror mirror;
  std::string const before = mirror.source();
  auto const own = statusFactory("status");
  own->realPsocControllerIs("psoc")->hwReadyIs(true);
  // The peer's tree refers to its replica of a controller that belongs to this end.
  own->controllerIs(mirror.link.b.take<Status>("status")->controller("ucd9012"));
  mirror.link.b.offer(own, Access::writable);
  mirror.link.settle();

  auto const replica = mirror.link.a.take<Status>("status");
  EXPECT_EQ(describe(*replica), describe(*own));
  // The reference comes back to the original controller, not to a copy of it.
  EXPECT_EQ(replica->controller("ucd9012"), mirror.trees.status->controller("ucd9012"));
  EXPECT_EQ(mirror.source(), before);

  // This tree was offered writable, so a deletion in the replica does reach the peer's source.
  replica->realPsocControllerDel("psoc");
  mirror.link.settle();
  EXPECT_FALSE(own->realPsocController("psoc"));
}

TEST(StreamReadOnly, AChangeOfTheReplicaStopsItsStreamAndIsNotSent) {
  struct {
    void (*change)(Status&);
    char const* where;
  } const cases[] = {
      {[](Status& s) { s.realPsocControllerIs("new"); }, "at status, realPsocController:"},
      {[](Status& s) { s.controllerDel("ucd9012"); }, "at status, controller:"},
      {[](Status& s) { s.realPsocController("psoc")->hwReadyIs(true); }, "/psoc, hwReady:"},
      {[](Status& s) { s.controller("ucd9012")->diagModeStatus("mode")->dataIs(""); },
       "/mode, data:"},
  };
  for (auto const flow : {FlowControl::stream, FlowControl::alwaysDefer}) {
    for (auto const& [change, where] : cases) {
      ReadOnlyMirror mirror(flow);
      change(*mirror.link.b.take<Status>("status"));
      // The change itself goes through at the replica. The flush then names the entity and the
      // attribute, and leaves nothing in the output for the peer.
      EXPECT_THAT([&] { mirror.link.b.flush(); },
                  ThrowsMessage<Zix::StreamException>(
                      testing::AllOf(HasSubstr(where), HasSubstr("read-only at this end"))));
      EXPECT_TRUE(mirror.link.b.output().empty());
    }
  }
}

}  // namespace
