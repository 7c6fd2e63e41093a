// The library goes through the virtual operations of reactors and entities.

#include <support/Journal.h>
#include <support/Link.h>
#include <zix/attrlog/StreamAdapter.h>

#include <gmock/gmock.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace Hardware::Ucd9012;
using namespace Support;
using testing::ElementsAre;
using AnyReactor = Zix::PtrInterface::NotifieeConst;
using Zix::NboAttrLog::Out;

/// Joins while nobody holds it yet, and listens for `owner`, or else for itself.
struct Deputy : Status::Notifiee {
  explicit Deputy(Zix::Ptr<Status> const& status, AnyReactor* listensFor = nullptr)
      : owner(listensFor ? listensFor : this) {
    notifierIs(status);
    isRegisteredNotifieeIs(true);
  }

  Zix::Ptr<AnyReactor> zixReactor() const override { return owner; }
  bool isStreamAdapter() const override { return true; }
  void isRegisteredNotifieeIs(bool registered) const override {
    registrations.push_back(registered);
    Status::Notifiee::isRegisteredNotifieeIs(registered);
  }
  Zix::Name name() const override { return "deputy"; }

  AnyReactor* owner;
  mutable std::vector<bool> registrations;
};

TEST(ReactorOverride, SeesItsRegistrationFollowTheNotificationSwitch) {
  auto const deputy = Zix::make<Deputy>(statusFactory("status"));
  AnyReactor& reactor = *deputy;
  reactor.hasNotificationActiveIs(false);
  reactor.hasNotificationActiveIs(true);
  EXPECT_THAT(deputy->registrations, ElementsAre(true, false, true));
  EXPECT_EQ(reactor.name(), "deputy");
}

TEST(ReactorOverride, StandsFirstOnlyIfItListensForARealStreamAdapter) {
  auto const status = statusFactory("status");
  Link link;
  auto const replica = link.mirror(status);
  auto const adapter = status->zixNboAttrLogSa(link.a.out());

  auto const pretender = Zix::make<Deputy>(status);
  EXPECT_NE(status->reactors().first(), pretender.get());
  EXPECT_FALSE(status->zixNboAttrLogSa(link.b.out()));

  auto const deputy = Zix::make<Deputy>(status, adapter.get());
  EXPECT_EQ(status->reactors().first(), deputy.get());
  EXPECT_EQ(status->zixNboAttrLogSa(link.a.out()), adapter);
}

/// Notes which of its hooks are called.
struct Hooked : Status {
  using Status::Status;
  using Status::zixNboAttrLogSa;

  bool zixHasAttrLogInterface() const override { return mayBeMirrored; }
  Zix::Ptr<Zix::StreamAdapter> zixNboAttrLogSa(Zix::Ptr<Out const> const& out) override {
    called.insert("find");
    return Status::zixNboAttrLogSa(out);
  }
  Zix::ValidPtr<Zix::StreamAdapter> zixNboAttrLogSaIs(Zix::Zix_BitSet flags, unsigned number,
                                                      Zix::Ptr<Out> const& out,
                                                      Zix::PtrInterface* entry) override {
    called.insert("attach");
    return Status::zixNboAttrLogSaIs(flags, number, out, entry);
  }

  bool mayBeMirrored = false;
  std::set<std::string> called;
};

TEST(EntityOverride, AnEndpointAsksTheHooksOfTheEntity) {
  auto const status = Zix::make<Hooked>("status");
  Endpoint endpoint(Side::first);
  EXPECT_THROW(endpoint.offer(status, Access::readOnly), Zix::RangeException);

  status->mayBeMirrored = true;
  endpoint.offer(status, Access::readOnly);
  drain(endpoint);
  EXPECT_THAT(std::exchange(status->called, {}), ElementsAre("attach", "find"));

  EXPECT_TRUE(std::as_const(*status).zixNboAttrLogSa(endpoint.out()));
  EXPECT_THAT(status->called, ElementsAre("find"));
}

}  // namespace
