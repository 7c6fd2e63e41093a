/*
 * Checks how long an endpoint remembers an entity that was an argument of a child since deleted.
 * The peer may still name it, either in remaking the child or in a tree of its own, so the
 * endpoint keeps hold of it until the peer confirms, up to a fixed number. Reference counts and
 * watchers then show that nothing is held once the link has settled.
 */
#include <support/Journal.h>
#include <support/Link.h>
#include <ucd9012/Ucd9012.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using namespace Hardware::Ucd9012;
using namespace Support;
using Hardware::Gpio::PinConfig;

TEST(ForgottenArgument, ThePeerMayRemakeAChildFromTheArgumentsOfTheOneItHasDeleted) {
  auto const config = configFactory("config");
  config->realPsocControllerIs("psoc", "old", nullptr, Zix::make<PinConfig>("reset"), nullptr);
  Link link;
  auto const replica = link.mirror(config);

  // Both changes are made before anything is sent, so `link.a` reads the deletion first and then
  // an announcement that names the pin of the deleted child.
  auto const pin = replica->realPsocControllerDel("psoc")->resetGpioPinConfig();
  replica->realPsocControllerIs("psoc", "new", nullptr, pin, nullptr);
  link.settle();

  auto const remade = config->realPsocController("psoc");
  EXPECT_EQ(remade->customerName(), Zix::Name("new"));
  auto const original = remade->resetGpioPinConfig();
  EXPECT_EQ(original->name(), Zix::Name("reset"));
  EXPECT_EQ(original->references(), 2U) << "only the controller and this test hold it";
}

TEST(ForgottenArgument, ThePeersOwnTreeMayNameOneThatWeHaveJustDropped) {
  auto const ours = configFactory("ours");
  auto const theirs = configFactory("theirs");
  ours->realPsocControllerIs("psoc", "", nullptr, Zix::make<PinConfig>("reset"), nullptr);
  Link link;
  link.b.offer(theirs, Access::readOnly);
  auto const pin =
      link.mirror(ours, Access::readOnly)->realPsocController("psoc")->resetGpioPinConfig();

  // Both ends act before hearing of each other: one drops the pin while the other names it in its
  // own tree.
  ours->realPsocControllerDel("psoc");
  theirs->realPsocControllerIs("psoc", "", nullptr, pin, nullptr);
  link.settle();

  auto const original =
      link.a.take<Config>("theirs")->realPsocController("psoc")->resetGpioPinConfig();
  EXPECT_EQ(original->name(), Zix::Name("reset"));
  EXPECT_EQ(original->references(), 2U) << "only the controller and this test hold it";
}

TEST(ForgottenArgument, OnlySoManyAreKeptForAPeerThatDoesNotConfirm) {
  constexpr int most = Zix::NboAttrLog::Limits::maxDeparting;
  auto const config = configFactory("config");
  Link link;
  link.mirror(config);

  std::vector<Zix::Ptr<Journal<PinConfig>>> watchers(most + 1);
  for (auto& watcher : watchers) {
    auto const pin = Zix::make<PinConfig>("reset");
    // The watcher does not keep the pin alive, and its notifier becomes null when the pin goes.
    watcher = listenTo(pin);
    config->realPsocControllerIs("psoc", "", nullptr, pin, nullptr);
    // Bytes go one way only, so no confirmation comes back before the link settles.
    link.b.receive(drain(link.a));
    config->realPsocControllerDel("psoc");
  }
  auto const isKept = [](auto const& watcher) { return watcher->notifier() != nullptr; };
  // One more than the limit has been deleted, so exactly one has been let go.
  EXPECT_EQ(std::ranges::count_if(watchers, isKept), most);
  link.settle();
  EXPECT_EQ(std::ranges::count_if(watchers, isKept), 0);
}

}  // namespace
