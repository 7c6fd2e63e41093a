// Listeners that turn on the endpoint whose record they are hearing of.

#include <support/Link.h>
#include <support/Records.h>
#include <support/Trees.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>

namespace {

using namespace Hardware::Ucd9012;
using namespace Support;
using testing::HasSubstr;
using testing::ThrowsMessage;

/// Acts on the first change of the PSoC controllers, and lets what that throws through.
class Once : public Status::Notifiee {
 public:
  explicit Once(std::function<void()> action) : action_(std::move(action)) {}

  void onRealPsocController(Zix::Name /*name*/) override {
    // The action is moved out before it runs, so a change of the controllers that it makes itself
    // does not start it again.
    if (auto const action = std::exchange(action_, nullptr)) action();
  }
  // Called while the exception is being handled; the bare `throw` passes that same exception on.
  void onNotificationException(Zix::AttributeId /*attribute*/) override { throw; }

 private:
  std::function<void()> action_;
};

/// An endpoint whose peer has sent a writable tree with the controllers "one" and "two".
struct Listened {
  explicit Listened(FlowControl flowControl = FlowControl::stream)
      : endpoint(
            std::make_unique<Endpoint>(Side::second, EndpointOptions{.flowControl = flowControl})) {
    // The peer's ids are 3 for the status and 7 and 11 for its children, and 260 stands for the
    // PSoC controllers. The closing `complete` is what lets the root be taken.
    endpoint->receive(encode({orphan({"Hardware::Ucd9012::Status"}, str("status"), 3),
                              offer(3, true), child(3, 260, str("one") + u64(7)),
                              child(3, 260, str("two") + u64(11)), complete(3)}));
    replica = endpoint->take<Status>("status");
  }

  // The listener is registered only here, so the two controllers from the constructor do not set
  // it off. It lives until the records have been received.
  void receive(Records const& records, std::function<void()> action) const {
    auto const listener = Zix::make<Once>(std::move(action));
    listener->notifierIs(replica);
    listener->isRegisteredNotifieeIs(true);
    endpoint->receive(encode(records));
  }

  std::unique_ptr<Endpoint> endpoint;
  Zix::Ptr<Status> replica;
};

Record const third = child(3, 260, str("three") + u64(15));
// Comes after the record that the listener hears of, so its presence shows whether the endpoint
// read on.
Record const later = child(3, 258, str("later") + u64(19));

TEST(StreamListener, MayCloseOrDestroyTheEndpointAndNoLaterRecordIsApplied) {
  struct {
    char const* name;
    Records records;
    // There are two at the start: an announcement makes three, and a replacement keeps two. A
    // sweep with nothing between its markers would delete both, but the action runs at the first
    // deletion, so one is left. The sync mode case ends the same way.
    unsigned controllersLeft;
  } const cases[] = {
      {"an announcement", {third, later}, 3},
      {"a deletion", {open(3, -260, str("one")), later}, 1},
      {"a replacement", {child(3, 260, str("one") + u64(15)), later}, 2},
      {"a sweep", {beginMarker(3, 260), endMarker(3, 260), later}, 1},
      {"a sync mode", {sized(3, 135, u32(2)), sized(3, 135, u32(1)), later}, 1},
  };
  for (bool const destroys : {false, true}) {
    for (auto const& [name, records, controllersLeft] : cases) {
      SCOPED_TRACE(name);
      Listened end;
      // Runs inside `receive`, so the endpoint is closed or destroyed beneath its own call.
      end.receive(records, [&] { destroys ? end.endpoint.reset() : end.endpoint->close(); });
      EXPECT_EQ(end.replica->realPsocControllerMap().size(), controllersLeft);
      EXPECT_FALSE(end.replica->realUcd9012Controller("later"));
      // The endpoint has let go of the replica, and only the test still holds it.
      EXPECT_EQ(end.replica->references(), 1U);
    }
  }
}

/// Acts on the first change of the descriptors.
class OnceADescriptor : public Config::Notifiee {
 public:
  explicit OnceADescriptor(std::function<void()> action) : action_(std::move(action)) {}

  void onQuilDesc(Zix::Name /*name*/) override {
    if (auto const action = std::exchange(action_, nullptr)) action();
  }

 private:
  std::function<void()> action_;
};

/// The peer has taken "q" out of its tree, in which "c" is built on it, and offers it as a root:
/// this end takes it out of its copy, and a listener hears of that.
TEST(StreamListener, MayCloseOrDestroyTheEndpointWhileAnOfferTakesAChildOutOfItsTree) {
  for (bool const destroys : {false, true}) {
    SCOPED_TRACE(destroys);
    auto const config = configFactory("config");
    auto const q = config->quilDescIs("q", nullptr, 1, 2, 3, Hardware::addrSizeNone, false,
                                      Hardware::delayNone, Hardware::delayNone, false,
                                      Hardware::timeoutLong, 4);
    config->realPsocControllerIs("c", "", q, nullptr, nullptr);
    // This link serves only to make the copy. `receiver` takes over the replicas before the close,
    // and the source then loses "q" without the copy hearing of it.
    Link first;
    auto const copy = first.mirror(config, Access::readOnly);
    auto receiver = std::make_unique<Endpoint>(Side::second);
    for (auto const& replica : first.b.replicas()) receiver->attach(replica);
    first.b.close();
    config->quilDescDel("q");

    Endpoint source(Side::first);
    // Offered before the config, so that "q" arrives as a root while the copy still has it as a
    // child.
    source.offer(q, Access::readOnly);
    source.offer(config, Access::readOnly);
    auto const listener = Zix::make<OnceADescriptor>([&] {
      // Takes out the controller that is built on "q" as well, and then the endpoint, all in the
      // middle of the removal.
      copy->realPsocControllerDel("c");
      destroys ? receiver.reset() : receiver->close();
    });
    listener->notifierIs(copy);
    listener->isRegisteredNotifieeIs(true);
    receiver->receive(drain(source));
    EXPECT_FALSE(copy->quilDesc("q"));
    EXPECT_FALSE(copy->realPsocController("c"));
  }
}

TEST(StreamListener, MayChangeTheTreeAndFlushWithoutItsChangeBeingTakenForAnEcho) {
  for (auto const flow : flowControls) {
    // An announcement, and a sweep that deletes both controllers.
    for (Records const& records : {Records{third}, {beginMarker(3, 260), endMarker(3, 260)}}) {
      Listened end(flow);
      end.receive(records, [&] {
        end.replica->realUcd9032ControllerIs("mine");
        end.endpoint->flush();
      });
      // The change has to go out as this end's own: 259 is the kind of controller made in the
      // action, and 5 is the first id that this end gives out.
      EXPECT_THAT(decode(drain(*end.endpoint)),
                  testing::Contains(child(3, 259, str("mine") + u64(5))));
    }
  }
}

TEST(StreamListener, ItsFlushLeavesWhatIsOwedToTheNextOne) {
  Listened end(FlowControl::alwaysDefer);
  end.replica->realPsocController("one")->hwReadyIs(true);
  // The flush within `receive` must write nothing. The change of "one", whose id is 7, stays owed
  // until the drain.
  end.receive({third}, [&] { end.endpoint->flush(); });
  EXPECT_TRUE(end.endpoint->output().empty());
  EXPECT_EQ(decode(drain(*end.endpoint)), Records{sized(7, 394, u8(1))});
}

TEST(StreamListener, ItsFlushLeavesAnOfferThatItMadeToTheNextOne) {
  Listened end;
  end.receive({third}, [&] {
    end.endpoint->offer(statusFactory("mine"), Access::readOnly);
    end.endpoint->flush();
  });
  EXPECT_TRUE(end.endpoint->output().empty());
  // 5 is the first id of this end, so this is the read-only offer that the action made.
  EXPECT_THAT(decode(drain(*end.endpoint)), testing::Contains(offer(5, false)));
}

TEST(StreamListener, MayDeleteTheChildThatHasJustCome) {
  Listened end;
  // The second record is for id 15, which the listener has deleted by the time it is read. It is
  // counted as skipped and does not stop the stream, and the entities left are the status, "one"
  // and "two".
  end.receive({third, sized(15, 394, u8(1))}, [&] { end.replica->realPsocControllerDel("three"); });
  EXPECT_EQ(decode(drain(*end.endpoint)), Records{open(3, -260, str("three"))});
  EXPECT_EQ(end.endpoint->skippedRecords(), 1U);
  EXPECT_EQ(end.endpoint->entityCount(), 3U);
}

TEST(StreamListener, MayNotFeedTheEndpointButDoesNoHarmByTrying) {
  Listened end;
  end.receive({third, later}, [&] {
    // The nested call is refused without applying its deletion, so "one" stays, and the outer call
    // goes on to "later".
    EXPECT_THAT([&] { end.endpoint->receive(encode({open(3, -260, str("one"))})); },
                ThrowsMessage<Zix::InternalException>(HasSubstr("cannot feed")));
  });
  EXPECT_TRUE(end.replica->realPsocController("one"));
  EXPECT_TRUE(end.replica->realUcd9012Controller("later"));
}

TEST(StreamListener, AnExceptionThatItLetsThroughReachesTheOwner) {
  Listened end;
  // The listener's message arrives behind the path and the attribute concerned. The stream stops
  // there, so "later" is not applied.
  EXPECT_THAT([&] { end.receive({third, later}, [] { throw std::runtime_error("no fan"); }); },
              ThrowsMessage<Zix::StreamException>(HasSubstr("status, realPsocController: no fan")));
  EXPECT_FALSE(end.replica->realUcd9012Controller("later"));
}

}  // namespace
