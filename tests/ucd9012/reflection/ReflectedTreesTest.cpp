/*
 * Builds the config and status trees through reflection and by direct calls, and compares the two
 * by their printed descriptions, first locally and then as replicas at the far end of a link. A
 * deletion made through reflection must then reach the replica and its watcher. The last test
 * makes an entity of another model from a list of arguments.
 */
#include <support/Link.h>
#include <support/Published.h>
#include <support/Trees.h>

#include <gtest/gtest.h>

#include "ReflectedTrees.h"

namespace {

using namespace Hardware;
using namespace Hardware::Ucd9012;
using namespace Support;

TEST(ReflectedTrees, EqualThoseBuiltByDirectCallsAndMirrorToAPeer) {
  SampleTrees const direct;
  auto const wanted = Zix::make<Zix::Dir>("wanted");
  wanted->entityIs(Zix::make<Environment::Power::VoltageRailConfig>("core"));
  wanted->entityIs(Zix::make<Gpio::PinConfig>("reset"));
  auto const seen = Zix::make<Zix::Dir>("seen");
  seen->entityIs(Zix::make<Environment::Power::VoltageRailStatus>("core"));
  seen->entityIs(Zix::make<Gpio::PinStatus>("reset"));
  // The reflective builders look these up by path, so they have to be published before
  // buildStatus() and buildConfig() run.
  Published const others(
      {wanted, seen, direct.gpo, direct.sensor, Zix::make<SmbusDevice>("smbus")});

  SampleTrees reflected = direct;
  Generic const status = ReflectedTrees::buildStatus();
  reflected.config = ReflectedTrees::buildConfig()->as<Zix::Ptr<Config>>();
  reflected.status = status->as<Zix::Ptr<Status>>();
  EXPECT_EQ(describe(*reflected.config), describe(*direct.config));
  EXPECT_EQ(describe(*reflected.status), describe(*direct.status));

  Link link;
  reflected.offerOn(link.a, Access::readOnly);
  link.settle();
  auto const replica = link.b.take<Status>("status");
  EXPECT_EQ(describe(*link.b.take<Config>("config")), describe(*direct.config));
  EXPECT_EQ(describe(*replica), describe(*direct.status));

  GenericEntity const watcher = reflect(replica);
  auto const reports = Reports::of(watcher);
  // The mirrored tree loses its controller through reflection and the reference tree through a
  // direct call. The reference is not offered on the link, so the replica can match it only if the
  // deletion crossed.
  del(status, "realPsocController", aName("psoc"));
  direct.status->realPsocControllerDel("psoc");
  link.settle();
  EXPECT_EQ(describe(*replica), describe(*direct.status));
  // 260 is the id of realPsocController in Status, and the deleted key follows in brackets.
  EXPECT_EQ(reports->take(), Texts{"260['psoc']"});
}

TEST(ReflectedTrees, CanMakeTheEntitiesOfOtherModelsThatTheyName) {
  Generic const name = Zix::genericList({aName("wp")});
  Generic const gpo = Zix::ZixType::typeNode("Fru::Gpo")->genericIf(name.get(), false);
  EXPECT_EQ(gpo->as<Zix::Ptr<Fru::Gpo>>()->name(), "wp");
}

}  // namespace
