#include <support/Published.h>
#include <support/Reflect.h>
#include <support/Trees.h>

#include <gmock/gmock.h>

namespace {

using namespace Hardware;
using namespace Hardware::Ucd9012;
using namespace Support;
using testing::StartsWith;

Zix::Ptr<Zix::Entity> entityOf(Zix::Ptr<Zix::GenericIf const> const& generic) {
  return generic->as<Zix::Ptr<Zix::Entity>>();
}

TEST(EntityIf, HoldsItsEntityAndOnePlaceInItsReactorListForAsLongAsItLives) {
  auto const psoc = Zix::make<PsocControllerStatus>("psoc");
  Generic generic = reflect(psoc);
  EXPECT_EQ(psoc->references(), 2U);
  EXPECT_EQ(psoc->reactors().size(), 1U);
  generic = nullptr;
  EXPECT_EQ(psoc->references(), 1U);
  EXPECT_TRUE(psoc->reactors().empty());
}

TEST(EntityIf, GivesItsEntityAsItsOwnTypeOrABaseAndAsNoOther) {
  auto const psoc = Zix::make<PsocControllerStatus>("psoc");
  Generic const generic = reflect(psoc);
  for (Zix::ZixType* const type : {PsocControllerStatus::_fwkType(), ControllerStatus::_fwkType(),
                                   PowerController::ControllerStatus::_fwkType(),
                                   Zix::Entity::_fwkType(), Zix::PtrInterface::_fwkType()}) {
    EXPECT_EQ(generic->voidPtrIs(type), psoc.get()) << type->fullName();
  }
  EXPECT_EQ(outcomeOf([&] { generic->voidPtrIs(Ucd9012ControllerStatus::_fwkType()); }),
            "Type: PsocControllerStatus");
  EXPECT_EQ(outcomeOf([&] { generic->voidPtrIs(nullptr); }), "Type: PsocControllerStatus");
}

TEST(EntityIf, OfABaseTypeKnowsOnlyWhatTheBaseHas) {
  auto const psoc = Zix::make<PsocControllerStatus>("psoc");
  auto const base = Zix::ptrCast<Zix::GenericIfEntity>(
      PowerController::ControllerStatus::_fwkType()->genericIf_(psoc.get(), false));
  auto const reports = Reports::of(base);
  psoc->hwReadyIs(true);
  set(base, "controllerVersion", aText("1.2"));
  EXPECT_EQ(psoc->controllerVersion(), "1.2");
  EXPECT_EQ(reports->take(), Texts{"259"});
  EXPECT_EQ(outcomeOf([&] { get(base, "hwReady"); }), "UnknownAttr: ControllerStatus");
  EXPECT_EQ(outcomeOf([&] { base->as<Zix::Ptr<ControllerStatus>>(); }), "Type: ControllerStatus");
}

TEST(EntityIf, ACloneHasTheSameEntityTypeAndConstnessAndNoListener) {
  auto const psoc = Zix::make<PsocControllerStatus>("psoc");
  for (bool const isConst : {false, true}) {
    GenericEntity const original = reflect(psoc, isConst);
    auto const reports = Reports::of(original);
    Generic const clone = original->clone();
    EXPECT_NE(clone, original);
    EXPECT_EQ(entityOf(clone), psoc);
    EXPECT_EQ(clone->type(), PsocControllerStatus::_fwkType());
    EXPECT_EQ(clone->isConst(), isConst);
    psoc->hwReadyIs(!psoc->hwReady());
    EXPECT_EQ(reports->take(), Texts{"394"});
  }
}

TEST(EntityIf, WithoutAnEntityRefusesOperationsAndIterators) {
  Zix::ZixType const& type = *Config::_fwkType();
  auto const status = statusFactory("status");
  Generic const movedAway = reflect(configFactory("config"));
  movedAway->notifierIs(status);
  Generic const outlived = reflect(configFactory("config"));
  outlived->isWeakReferenceIs(true);

  for (Generic const& generic :
       {type.genericIf_(nullptr, false), type.genericIf_(status.get(), false),
        type.genericIf("/nowhere", false), movedAway, outlived, outlived->clone()}) {
    EXPECT_FALSE(entityOf(generic));
    EXPECT_EQ(generic->strRep(), "None");
    EXPECT_EQ(generic->attributeId("controller"), 262);
    EXPECT_EQ(outcomeOf([&] { ask(generic, "controller", Op::opCount); }), "NoEntity: Config");
    EXPECT_EQ(outcomeOf([&] { get(generic, "name"); }), "NoEntity: Config");
    EXPECT_EQ(outcomeOf([&] { generic->attributeIteratorConst(262); }), "NoEntity: Config");
    EXPECT_EQ(outcomeOf([&] { generic->attributeIteratorKeyConst(262, aName("a")); }),
              "NoEntity: Config");
  }
  EXPECT_TRUE(status->reactors().empty());
}

TEST(EntityIf, IsMadeFromAPathAsTheTypeThatWasAsked) {
  SampleTrees const trees;
  Published const published({trees.status});
  Generic const generic =
      ControllerStatus::_fwkType()->genericIf("/status/realPsocController/psoc", true);
  EXPECT_EQ(entityOf(generic), trees.status->realPsocController("psoc"));
  EXPECT_EQ(generic->type(), ControllerStatus::_fwkType());
  EXPECT_TRUE(generic->isConst());
  EXPECT_EQ(generic->strRep(), "'/status/realPsocController/psoc'");
}

TEST(EntityIf, OverANewRootIsMadeFromAListThatHoldsJustItsName) {
  for (Zix::ZixType const* const type : {Config::_fwkType(), Status::_fwkType()}) {
    Generic const root = type->genericIf(aList({aName("root")}).get(), true);
    EXPECT_EQ(entityOf(root)->fwkType(), type);
    EXPECT_EQ(entityOf(root)->name(), "root");
    EXPECT_FALSE(root->isConst());

    auto const from = [&](Generic const& arguments) {
      return outcomeOf([&] { type->genericIf(arguments.get(), false); });
    };
    EXPECT_EQ(from(nullptr), "Type: Zix::GenericIf::List_");
    EXPECT_EQ(from(aName("root")), "Type: Zix::GenericIf::List_");
    EXPECT_EQ(from(aList({})), "Type: name");
    EXPECT_EQ(from(aList({aName("a"), aName("b")})), "UnknownArg: " + type->name().str());
  }
}

TEST(EntityIf, FactoriesThatDoNotApplyToTheTypeSaySo) {
  void const* const noValue = nullptr;
  EXPECT_THAT(outcomeOf([] { fromList("Hardware::Ucd9012::Ucd9012DiagConfig", {aName("a")}); }),
              StartsWith("Range: Hardware::Ucd9012::Ucd9012DiagConfig cannot be made"));
  EXPECT_THAT(outcomeOf([&] { Config::_fwkType()->genericIf(noValue, false); }),
              StartsWith("Range: Hardware::Ucd9012::Config is not a value"));
  EXPECT_THAT(outcomeOf([] { UcdCause::_fwkType()->genericIf_(nullptr, false); }),
              StartsWith("Range: Hardware::Ucd9012::UcdCause is not an entity"));
}

}  // namespace
