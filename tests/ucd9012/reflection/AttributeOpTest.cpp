#include <support/Reflect.h>
#include <support/Trees.h>

#include <gmock/gmock.h>

#include <cstddef>
#include <string>

namespace {

using namespace Hardware;
using namespace Hardware::Ucd9012;
using namespace Support;

TEST(GenericAttributeOp, ResultsAreAsConstAsTheInterfaceThatWasAsked) {
  SampleTrees const trees;
  for (bool const isConst : {false, true}) {
    Generic const config = reflect(trees.config, isConst);
    Generic const controller = get(config, "controller", aName("ucd9012"));
    EXPECT_EQ(controller->type(), Ucd9012ControllerConfig::_fwkType());
    for (Generic const& result :
         {controller, get(controller, "name"), get(controller, "operationalMode"),
          get(controller, "kernelPanicEepromWp"), get(controller, "reloadCause", aNumber(1)),
          ask(config, "quilDesc", Op::opCount)}) {
      EXPECT_EQ(result->isConst(), isConst) << result->strRep();
    }
    // The controller itself may not change this one.
    EXPECT_TRUE(get(controller, "resetGpioPinStatus")->isConst());
  }
}

TEST(GenericAttributeOp, OnlyAGetCountsAsAReadAndItsResultIsASnapshot) {
  auto const diag = Zix::make<Ucd9012DiagConfig>("diag");
  Generic const generic = reflect(diag);
  diag->parameterIs(1, "before");
  auto const reads = diag->readCount();

  // Counting takes no key, and ignores whatever it is given.
  EXPECT_EQ(ask(generic, "parameter", Op::opCount, aName("ignored"))->as<unsigned>(), 1U);
  ask(generic, "parameter", Op::opChangeCount, aName("ignored"));
  ask(generic, "parameter", Op::opContains, aNumber(1));
  keysFrom(generic->attributeIteratorConst(259));
  EXPECT_EQ(diag->readCount(), reads);

  Generic const member = get(generic, "parameter", aNumber(1));
  get(generic, "epoch");
  EXPECT_EQ(diag->readCount(), reads + 2);
  diag->parameterIs(1, "after");
  EXPECT_EQ(member->as<Zix::String8>(), "before");
}

TEST(GenericAttributeOp, TheFrameworksAttributesGiveTheNameAndTheKey) {
  SampleTrees const trees;
  Generic const controller = reflect(trees.config->controller("ucd9012"));
  Generic const rail = get(controller, "voltageRail", aByte(3));
  EXPECT_EQ(get(controller, "name")->as<Zix::Name>(), "ucd9012");
  EXPECT_EQ(get(rail, "fwkKey")->as<std::uint8_t>(), 3);
  EXPECT_EQ(get(get(controller, "diagModeConfig", aName("mode")), "fwkKey")->strRep(), "'mode'");
}

class GenericQuilDesc : public testing::Test {
 protected:
  Zix::Ptr<Config> const config = configFactory("config");
  Zix::Ptr<SmbusDevice> const device = Zix::make<SmbusDevice>("smbus");
  Generic const generic = reflect(config);
  Zix::GenericIf::List arguments{
      aName("bus"),
      reflect(device),
      fromList("Hardware::PelixAccelId", {aByte(1)}),
      fromList("Hardware::SmbusId", {aByte(2)}),
      fromList("Hardware::SmbusDeviceId", {aByte(3)}),
      fromText("Hardware::SmbusAddrSize", "addrSizeTwoBytes"),
      aFlag(true),
      fromText("Hardware::SmbusDelay", "delayShort"),
      fromText("Hardware::SmbusDelay", "delayLong"),
      aFlag(false),
      fromText("Hardware::SmbusTimeout", "timeoutShort"),
      fromList("Hardware::PelixAgentId", {aByte(4)}),
  };

  std::string outcomeOfCreating(Zix::GenericIf::List const& list) const {
    return outcomeOf([&] { create(generic, "quilDesc", list); });
  }
};

TEST_F(GenericQuilDesc, TakesItsTwelveArgumentsInOrderAndAgainForTheSameDevice) {
  auto const quil = create(generic, "quilDesc", arguments)->as<Zix::Ptr<SmbusQuil::QuilDesc>>();
  auto const direct = configFactory("config");
  direct->quilDescIs("bus", device, 1, 2, 3, addrSizeTwoBytes, true, delayShort, delayLong, false,
                     timeoutShort, 4);
  EXPECT_EQ(describe(*config), describe(*direct));

  arguments[8] = fromText("Hardware::SmbusDelay", "delayMedium");
  EXPECT_EQ(create(generic, "quilDesc", arguments)->as<Zix::Ptr<SmbusQuil::QuilDesc>>(), quil);
  EXPECT_EQ(quil->readDelay(), delayMedium);

  arguments[1] = nullptr;
  arguments[8] = fromText("Hardware::SmbusDelay", "delayNone");
  EXPECT_THAT(outcomeOfCreating(arguments), testing::StartsWith("NameInUse"));
  EXPECT_EQ(quil->readDelay(), delayMedium);
}

TEST_F(GenericQuilDesc, NamesTheArgumentThatIsMissingOrNull) {
  Texts const names{"name",
                    "device",
                    "pelixAccelId",
                    "busId",
                    "deviceId",
                    "addrSize",
                    "writeNoStopReadCurrent",
                    "writeDelay",
                    "readDelay",
                    "bug30005ExtraDelays",
                    "busTimeout",
                    "smbusAgentId"};
  for (std::size_t at = 0; at < names.size(); ++at) {
    Zix::GenericIf::List faulty = arguments;
    faulty[at] = nullptr;
    if (names[at] != "device") {
      EXPECT_EQ(outcomeOfCreating(faulty), "Type: " + names[at]);
    }
    faulty.resize(at);
    EXPECT_EQ(outcomeOfCreating(faulty), "Type: " + names[at]);
  }
  arguments.push_back(aFlag(true));
  EXPECT_EQ(outcomeOfCreating(arguments), "UnknownArg: quilDesc");
  EXPECT_EQ(config->modificationCount(), 0U);
}

}  // namespace
