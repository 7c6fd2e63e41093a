// The library goes through the virtual operations of a generic interface.

#include <support/Reflect.h>
#include <ucd9012/NestedClasses.h>

#include <gtest/gtest.h>

namespace {

using namespace Hardware::Ucd9012;
using namespace Support;
using Base = PsocControllerStatus::GenericIf_;

constexpr Zix::AttributeId diagModeStatusId = 397;

/// Writes down what it is told. It keeps `hwReady` to itself.
struct Eavesdropper : Base {
  using Base::Base;
  using Base::onDiagModeStatus;

  // The base is not called, so the change does not go on to `onAttribute` and no id is written for
  // it.
  void onHwReady() override { heard.emplace_back("hwReady"); }
  // Passing the call on to the base is what leads to `onAttribute` with the key, so a change gives
  // two lines, "member a" and then "397['a']".
  void onDiagModeStatus(Zix::Name key) override {
    heard.push_back("member " + key.str());
    Base::onDiagModeStatus(key);
  }
  void onAttribute(Zix::AttributeId attribute) override {
    heard.push_back(Reports::line(attribute));
  }
  void onAttribute(Zix::AttributeId attribute, Zix::Ptr<Zix::GenericIf const>& key) override {
    heard.push_back(Reports::line(attribute, key->strRep()));
  }

  Texts take() { return std::exchange(heard, {}); }
  Texts heard;
};

TEST(GenericOverride, HandlersHearAChangeAndItsDelivery) {
  auto const psoc = Zix::make<PsocControllerStatus>("psoc");
  auto const generic = Zix::make<Eavesdropper>(psoc, false);
  psoc->hwReadyIs(true);
  psoc->temperatureIs(40);
  psoc->diagModeStatusIs("a");
  // The temperature has no handler of its own here and arrives at `onAttribute` as 388.
  EXPECT_EQ(generic->take(), (Texts{"hwReady", "388", "member a", "397['a']"}));

  generic->deferralIs(true);
  psoc->diagModeStatusIs("b");
  generic->deliver();
  // The member's handler runs twice, at the change and again at the delivery, while `onAttribute`
  // is held back until the delivery.
  EXPECT_EQ(generic->take(), (Texts{"member b", "member b", "397['b']"}));

  generic->pendingAttrIdIs(generic->attributeId("hwReady"));
  generic->deliver();
  psoc->temperatureIs(41);
  EXPECT_EQ(generic->take(), Texts{"hwReady"}) << "the next change must still be deferred";
}

/// Reflects `standIn` in place of its notifier, and walks only every other member.
struct Redirected : Base {
  using Base::attributeIterator_iterObj;
  using Base::Base;

  // Both forms must name the same entity, or reading and changing would go to different ones.
  PsocControllerStatus const* obj() const override { return standIn.get(); }
  PsocControllerStatus* obj() override { return standIn.get(); }

  Generic attributeIterator_iterObj(AttributeIteratorConst const& /*at*/) override {
    return aName("hidden");
  }
  // Of three members this meets the first and the third. The last call steps beyond the end, which
  // relies on an ended iterator staying there.
  void attributeIterator_iterInc(AttributeIteratorConst const& at) const override {
    Base::attributeIterator_iterInc(at);
    Base::attributeIterator_iterInc(at);
  }

  Zix::Ptr<PsocControllerStatus> const standIn = Zix::make<PsocControllerStatus>("standIn");
};

TEST(GenericOverride, EveryOperationFindsTheEntityThroughObjAndAnIteratorAsksItsOwner) {
  auto const redirected = Zix::make<Redirected>(Zix::make<PsocControllerStatus>("psoc"), false);
  Generic const generic = redirected;
  // Made through the interface on `psoc`, yet the three children must end up in `standIn`.
  for (char const* name : {"a", "b", "c"}) create(generic, "diagModeStatus", {aName(name)});
  EXPECT_EQ(redirected->standIn->diagModeStatusMap().size(), 3U);
  EXPECT_EQ(generic->as<Zix::Ptr<Zix::Entity>>(), redirected->standIn);
  EXPECT_EQ(generic->strRep(), "'standIn'");
  EXPECT_EQ(generic->clone()->strRep(), "'standIn'");

  auto const at = generic->attributeIteratorConst(diagModeStatusId);
  // The replaced text shows that the iterator asks its owner for the member instead of reading the
  // collection itself.
  EXPECT_EQ(at.member()->strRep(), "'hidden'");
  EXPECT_EQ(keysFrom(at).size(), 2U);
}

}  // namespace
