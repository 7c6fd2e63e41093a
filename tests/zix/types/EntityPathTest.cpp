/*
 * Looks up entities by path in a published tree, through nested directories, keyed collections and
 * single children. The fixture publishes a sample configuration and an empty directory, into which
 * tests put further roots. A path that names nothing gives null, while malformed text or an entity
 * of another type throws.
 */
#include <support/Published.h>
#include <support/Trees.h>
#include <zix/types/EntityPath.h>

#include <gmock/gmock.h>

#include <initializer_list>
#include <string>

namespace {

using namespace Hardware::Ucd9012;
using namespace Support;
using testing::AllOf;
using testing::HasSubstr;
using testing::ThrowsMessage;

class EntityPathLookup : public testing::Test {
 protected:
  static Zix::Ptr<Zix::Entity> find(Zix::String8 const& text) {
    return Zix::strepToEntity(text, *Zix::Entity::_fwkType());
  }

  SampleTrees const trees;
  Zix::Ptr<Zix::Dir> const rack = Zix::make<Zix::Dir>("rack");
  // Has to follow trees and rack, which it is built from; being destroyed in reverse order, it
  // also goes before them.
  Published const published{{trees.config, rack}};
  Zix::Ptr<ControllerConfig> const controller = trees.config->controller("ucd9012");
  Zix::String8 const controllerPath = "/config/realUcd9012Controller/ucd9012";
};

TEST_F(EntityPathLookup, GoesThroughDirectoriesCollectionsAndSingleChildren) {
  rack->entityIs(trees.status);
  EXPECT_EQ(find("/config"), trees.config);
  EXPECT_EQ(find("/rack/status/realPsocController/psoc"), trees.status->realPsocController("psoc"));
  EXPECT_EQ(find(controllerPath + "/voltageRail/3"), controller->voltageRail(3));
  // A single child is reached without a key in code, but its path still carries its name,
  // modeCommand.
  EXPECT_EQ(find(controllerPath + "/diagModeConfig/mode/diagCommandConfig/modeCommand"),
            controller->diagModeConfig("mode")->diagCommandConfig());
}

TEST_F(EntityPathLookup, FindsAnEntityOfAnyNameByItsTextForm) {
  for (Zix::Name const& name : std::initializer_list<Zix::Name>{
           "", "a/b", "%2F", "100%", "it's \"x\"\\", "None", std::string("\0\n\xff", 3)}) {
    auto const root = statusFactory(name);
    rack->entityIs(root);
    auto const member = root->realPsocControllerIs(name);
    // Takes a root, a collection member and a single child, so each name is tried at three places
    // in a path.
    for (auto const& entity : std::initializer_list<Zix::Ptr<Zix::Entity>>{
             root, member, member->diagCommandStatusIs(name)}) {
      Zix::String8 const text = Zix::valueToStrepOfRawPtr(entity.get());
      EXPECT_EQ(find(text), entity) << text;
    }
  }
}

TEST_F(EntityPathLookup, WhatNamesNothingIsNull) {
  for (char const* const text :
       {"None", "''", "/", "config", "/status", "/config/", "/config/name/x", "/config/quilDesc",
        "/config/controller/ucd9012"}) {
    EXPECT_FALSE(find(text)) << text;
  }
  for (char const* const below :
       {"/voltageRail/4", "/voltageRail/03", "/voltageRail/259", "/voltageRail/x", "/voltageRail/",
        "/voltageRail/4/sensorMib/vout", "/diagCommandConfig/other", "/kernelPanicEepromWp/wp",
        "/reloadCause/1", "/unknown/1"}) {
    EXPECT_FALSE(find(controllerPath + below)) << below;
  }
}

TEST_F(EntityPathLookup, RefusesAnotherTypeAndJunk) {
  EXPECT_THAT([] { Zix::strepToEntity("/config", *Status::_fwkType()); },
              ThrowsMessage<Zix::RangeException>(AllOf(HasSubstr("/config"), HasSubstr("Status"))));
  EXPECT_THAT([] { find("'/config'x"); },
              ThrowsMessage<Zix::RangeException>(HasSubstr("junk at column 9")));
}

}  // namespace
