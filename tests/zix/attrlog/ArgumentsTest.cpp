// How the peer comes to know an entity that a constructor argument names.

#include <support/Link.h>
#include <support/Records.h>
#include <support/Trees.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ranges>
#include <string>
#include <vector>

namespace {

using namespace Hardware;
using namespace Hardware::Ucd9012;
using namespace Support;
using testing::HasSubstr;
using testing::ThrowsMessage;

// The mirror is set up while `config` is still empty, so each test decides what the stream carries
// next. Constructor arguments may name entities that lie outside the mirrored tree, and the tests
// look at what `replica` gets for them.
class StreamArguments : public testing::Test {
 protected:
  // The descriptor becomes a child of `owner`, which decides whether it belongs to the mirrored
  // tree or to another one.
  static Zix::Ptr<QuilDesc> addDescriptor(Config& owner) {
    return owner.quilDescIs("bus", nullptr, 1, 2, 0x4e, addrSizeOneByte, true, delayShort,
                            delayLong, true, timeoutLong, 3);
  }

  void addController(Zix::Name const& name, Zix::Ptr<QuilDesc> const& descriptor,
                     Zix::Ptr<Gpio::PinConfig> const& reset = nullptr) const {
    config->realPsocControllerIs(name, "", descriptor, reset, nullptr);
  }

  Link link;
  Zix::Ptr<Config> const config = configFactory("config");
  Zix::Ptr<Config> const replica = link.mirror(config);
  // No tree holds the pin, so it can travel only as an orphan. It is not const, because tests drop
  // this reference to let the pin die.
  Zix::Ptr<Gpio::PinConfig> pin = Zix::make<Gpio::PinConfig>("pin");
};

TEST_F(StreamArguments, AStrangerIsIntroducedOnceAndForgottenWhenItDies) {
  addController("one", nullptr, pin);
  addController("two", nullptr, pin);
  // The text is followed by three ids: 0 for the null descriptor, 11 for the pin and 0 for the
  // last null. Controller "one" has already taken id 7 when the pin gets 11, yet the orphan record
  // goes out first. "two" takes 15 and merely names 11 again.
  std::string const arguments = str("") + u64(0) + u64(11) + u64(0);
  EXPECT_EQ(decode(link.a.output()), (Records{orphan({"Hardware::Gpio::PinConfig"}, str("pin"), 11),
                                              child(3, 261, str("one") + arguments + u64(7)),
                                              child(3, 261, str("two") + arguments + u64(15))}));
  link.settle();
  auto const pinReplica = replica->realPsocController("one")->resetGpioPinConfig();
  EXPECT_EQ(replica->realPsocController("two")->resetGpioPinConfig(), pinReplica);
  EXPECT_EQ(link.b.roots().size(), 1U);

  config->realPsocControllerDelAll();
  link.settle();
  // The config and the pin are left. The test still holds the pin at the source, so the peer keeps
  // its copy although no controller uses it.
  EXPECT_EQ(link.b.entityCount(), 2U);

  pin = nullptr;
  // The death of the pin leaves a forget record owing, which the next flush writes.
  EXPECT_TRUE(link.a.owes());
  link.a.flush();
  EXPECT_EQ(decode(link.a.output()), Records{open(1, 138, u64(11))});
  link.settle();
  EXPECT_EQ(link.a.entityCount(), 1U);
  EXPECT_EQ(link.b.entityCount(), 1U);
  // The endpoint has let go of its copy, which now lives through `pinReplica` alone.
  EXPECT_EQ(pinReplica->references(), 1U);
}

TEST_F(StreamArguments, AStrangerIsMirroredReadOnlyEvenInAWritableTree) {
  auto const elsewhere = configFactory("elsewhere");
  addController("c", addDescriptor(*elsewhere));
  elsewhere->quilDesc("bus")->busIdIs(9);
  link.settle();
  auto const copy = Zix::ptrCast<SmbusQuil::QuilDesc>(replica->realPsocController("c")->quilDesc());
  EXPECT_EQ(copy->busId().value(), 9);

  // The local change itself goes through; it is the flush that refuses to send it.
  copy->busIdIs(10);
  EXPECT_THAT([&] { link.b.flush(); },
              ThrowsMessage<Zix::StreamException>(HasSubstr("read-only at this end")));
}

TEST_F(StreamArguments, AMemberOfATreeStillToBeOfferedComesThroughItsParent) {
  auto const other = configFactory("other");
  // The offer is not flushed before the controller names the descriptor. That it is pending is
  // enough to bring the descriptor as a child of its tree.
  link.a.offer(other, Access::readOnly);
  addController("c", addDescriptor(*other));
  link.settle();

  auto const descriptor = replica->realPsocController("c")->quilDesc();
  ASSERT_TRUE(descriptor);
  EXPECT_EQ(descriptor.get(), link.b.take<Config>("other")->quilDesc("bus").get());
  EXPECT_EQ(link.b.roots().size(), 2U);
  // The four are the config, controller "c", the other config and its "bus".
  EXPECT_EQ(link.b.entityCount(), 4U);
}

TEST_F(StreamArguments, ATreeOfferedAfterAMemberWentAloneIsReported) {
  auto const other = configFactory("other");
  // This sends the descriptor as an orphan, so it already has an id of its own when its parent is
  // offered.
  addController("c", addDescriptor(*other));
  EXPECT_THAT([&] { link.mirror(other); },
              ThrowsMessage<Zix::StreamException>(HasSubstr("before its tree was offered")));
}

/// Controllers, each built on the `kernelPanicEepromQuil` of the one before.
Zix::Ptr<Config> chainOf(unsigned length) {
  auto chain = configFactory("chain");
  Zix::Ptr<QuilDesc> last;
  for (unsigned n = 0; n < length; ++n) {
    // Controller 0 gets a null descriptor, controller 1 the one made below controller 0, and so
    // on.
    last = chain->realPsocControllerIs(std::to_string(n), "", last, nullptr, nullptr)
               ->kernelPanicEepromQuilIs("eeprom", 1, 2);
  }
  // This collection goes out first, so that its one member needs the whole chain.
  chain->realUcd9012ControllerIs("end", "", last, nullptr, nullptr);
  return chain;
}

TEST_F(StreamArguments, AChainOfAnyLengthIsSentAndRelayed) {
  // At this length, a recursion that goes one call deeper for each link would be likely to exhaust
  // the stack.
  auto const chain = chainOf(20'000);
  std::string const whole = describe(*chain);
  auto const copy = link.mirror(chain);
  ASSERT_TRUE(copy);
  EXPECT_EQ(describe(*copy), whole);

  // A relay offers its copy to a third end once it has come, or as soon as it arrives.
  for (bool const onArrival : {false, true}) {
    SCOPED_TRACE(onArrival);
    Link upstream;
    Link downstream;
    bool isOffered = !onArrival;
    if (onArrival) {
      upstream.a.offer(chain, Access::readOnly);
    } else {
      downstream.a.offer(copy, Access::readOnly);
    }
    auto const turn = [](Endpoint& from, Endpoint& to) {
      from.flush();
      to.receive(takeOutput(from));
    };
    // Both links take turns until none of the four ends owes anything. If the finished copy is
    // relayed, upstream has nothing to carry.
    while (upstream.a.owes() || upstream.b.owes() || downstream.a.owes() || downstream.b.owes()) {
      turn(upstream.a, upstream.b);
      turn(upstream.b, upstream.a);
      // This waits for the root to appear, not for its tree to be complete, so members may still
      // be arriving while they are relayed. The flag prevents a second offer.
      if (!isOffered && !upstream.b.roots().empty()) {
        downstream.a.offer(upstream.b.roots().front(), Access::readOnly);
        isOffered = true;
      }
      turn(downstream.a, downstream.b);
      turn(downstream.b, downstream.a);
    }
    auto const relayed = downstream.b.take<Config>("chain");
    ASSERT_TRUE(relayed);
    EXPECT_EQ(describe(*relayed), whole);
  }
}

TEST_F(StreamArguments, RootsThatAreBuiltOnEachOtherMayBeOfferedInAnyOrder) {
  std::vector<Zix::Ptr<ControllerConfig>> roots;
  Zix::Ptr<QuilDesc> last;
  for (int n = 0; n < 20'000; ++n) {
    roots.push_back(Zix::make<ControllerConfig>(std::to_string(n), "", last, nullptr, nullptr));
    last = roots.back()->kernelPanicEepromQuilIs("eeprom", 1, 2);
  }
  // The first to be offered needs all others.
  for (auto const& root : std::views::reverse(roots)) link.a.offer(root, Access::readOnly);
  link.settle();
  Zix::Ptr<QuilDesc> lastCopy;
  for (auto const& root : roots) {
    auto const copy = link.b.take<ControllerConfig>(root->name());
    ASSERT_TRUE(copy);
    // This compares identity, not content: the descriptor must be the very child of the previous
    // copy. For the first root both sides are null.
    ASSERT_EQ(copy->quilDesc(), lastCopy);
    lastCopy = copy->kernelPanicEepromQuil();
  }
}

TEST_F(StreamArguments, AnArgumentThatIsOfferedLaterBecomesARootWithoutASecondCopy) {
  addController("c", nullptr, pin);
  auto const pinReplica = link.mirror(pin);
  EXPECT_EQ(replica->realPsocController("c")->resetGpioPinConfig(), pinReplica);

  config->realPsocControllerDel("c");
  pin = nullptr;
  link.settle();
  // The config and the pin are left. As a root, the pin stays after its last user is gone, whereas
  // an orphan that was never offered is forgotten.
  EXPECT_EQ(link.b.entityCount(), 2U);
}

TEST_F(StreamArguments, AnArgumentNamedBackByThePeerIsTheOriginal) {
  addController("c", nullptr, pin);
  link.settle();
  // The replica passes its own copy of the pin, and the source must resolve that to the entity it
  // sent.
  replica->realPsocControllerIs("back", "", nullptr,
                                replica->realPsocController("c")->resetGpioPinConfig(), nullptr);
  link.settle();
  EXPECT_EQ(config->realPsocController("back")->resetGpioPinConfig(), pin);
}

}  // namespace
