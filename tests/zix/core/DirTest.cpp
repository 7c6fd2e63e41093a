/*
 * Checks which entities a directory accepts, and that the text of an entity leads back to it. The
 * first test needs only loose directories. The second hangs a configuration under the shared root,
 * where path lookup starts, then writes entities as text and reads them back.
 */
#include <ucd9012/model/Config.h>
#include <zix/core/Dir.h>
#include <zix/core/ScopeExit.h>
#include <zix/core/Strep.h>
#include <zix/types/EntityPath.h>

#include <gtest/gtest.h>

namespace {

using namespace Hardware::Ucd9012;
using Zix::Dir;

TEST(Directory, HoldsOnlyRootsEachUnderAFreeName) {
  auto outer = Zix::make<Dir>("outer");
  auto const inner = Zix::make<Dir>("inner");
  outer->entityIs(inner);
  outer->entityIs(inner);
  EXPECT_EQ(inner->parent(), outer);

  EXPECT_THROW(outer->entityIs(Zix::make<Dir>("inner")), Zix::NameInUseException);
  // An entity has one parent at most, so a second directory refuses inner while outer holds it.
  // The next line would close a loop.
  EXPECT_THROW(Zix::make<Dir>("second")->entityIs(inner), Zix::RangeException);
  EXPECT_THROW(inner->entityIs(outer), Zix::RangeException);
  EXPECT_THROW(outer->entityIs(nullptr), Zix::RangeException);

  EXPECT_EQ(outer->entityDel("inner"), inner);
  EXPECT_EQ(inner->parent(), nullptr);
  EXPECT_EQ(outer->entityDel("inner"), nullptr);
}

TEST(Directory, TheTextOfAnEntityIsAPathThatLeadsBackToIt) {
  auto const config = configFactory("site");
  Dir::root()->entityIs(config);
  Zix::ScopeExit const leave([] { Dir::root()->entityDel("site"); });
  auto const controller = config->realPsocControllerIs("a/b%2F'", "", nullptr, nullptr, nullptr);
  auto const rail = controller->voltageRailIs(3, nullptr, nullptr);
  auto const command = controller->diagCommandConfigIs("now");
  // Slash becomes %2F and percent becomes %25, so a literal %2F in a name is written %252F and
  // cannot pass for a separator.
  EXPECT_EQ(rail->fullName(), "/site/realPsocController/a%2Fb%252F'/voltageRail/3");

  auto const find = [](Zix::String8 const& text) {
    return Zix::strepToEntity(text, *Zix::Entity::_fwkType());
  };
  for (Zix::Entity const* entity : std::initializer_list<Zix::Entity const*>{
           config.get(), rail.get(), command.get(), nullptr}) {
    EXPECT_EQ(find(Zix::valueToStrepOfRawPtr(entity)), entity);
  }

  // 259 is 256 + 3, so a key cut to eight bits would wrongly find rail 3.
  for (char const* tail : {"/", "/voltageRail", "/voltageRail/4", "/voltageRail/259",
                           "/voltageRail/x", "/diagCommandConfig/then", "/ready/True", "/no/3"}) {
    EXPECT_EQ(find(Zix::valueToStrep(controller->fullName() + tail)), nullptr) << tail;
  }
  EXPECT_EQ(find("site"), nullptr);
  EXPECT_THROW(Zix::strepToEntity("/site", *ControllerConfig::_fwkType()), Zix::RangeException);
}

}  // namespace
