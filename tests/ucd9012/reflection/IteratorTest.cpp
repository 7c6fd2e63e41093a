/*
 * Tests the iterators that a generic interface gives out for the collections of an entity. An
 * iterator is made from an attribute id, at the start or at a key, and `keysFrom` then walks it
 * and lists the keys it meets. The tests change the collection, the interface or the entity
 * between those two steps and check what the iterator still sees. They also cover its hold on
 * members and entities, the constness of what it returns, and the errors for a wrong key or
 * attribute.
 */
#include <support/Journal.h>
#include <support/Reflect.h>
#include <ucd9012/Ucd9012.h>

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace {

using namespace Hardware::Ucd9012;
using namespace Support;

constexpr Zix::AttributeId parameterId = 259;

// The text names its key, so key 5 holds "value 5" and a member can be told from its neighbours.
Zix::Ptr<Ucd9012DiagConfig> withParameters(std::initializer_list<unsigned> keys) {
  auto diag = Zix::make<Ucd9012DiagConfig>("diag");
  for (unsigned const key : keys) diag->parameterIs(key, Zix::format("value %u", key));
  return diag;
}

TEST(GenericIterator, StartsAtTheFirstMemberOrAtExactlyTheKeyGiven) {
  // The keys are given out of order, so the order below is the collection's own. 0x80000000 would
  // come first if keys were compared as signed numbers.
  Generic const generic = reflect(withParameters({7, 0x80000000, 2, 5}));
  EXPECT_EQ(keysFrom(generic->attributeIteratorConst(parameterId)),
            (Texts{"2", "5", "7", "2147483648"}));
  EXPECT_EQ(keysFrom(generic->attributeIteratorKeyConst(parameterId, aNumber(7))),
            (Texts{"7", "2147483648"}));
  // Key 4 lies between 2 and 5. The result is an ended iterator and not one at 5.
  EXPECT_FALSE(generic->attributeIteratorKeyConst(parameterId, aNumber(4)));
}

TEST(GenericIterator, StaysAtTheEnd) {
  auto const diag = withParameters({});
  auto at = reflect(diag)->attributeIteratorConst(parameterId);
  // The collection was empty when the iterator was made, so it is already at its end; a member
  // added later must not bring it back.
  diag->parameterIs(1, "late");
  EXPECT_FALSE(++at);
  EXPECT_FALSE(at.key());
  EXPECT_FALSE(at.member());
}

TEST(GenericIterator, KeepsARemovedMemberAndGoesOnBehindItsKey) {
  auto const diag = withParameters({2, 5, 7, 9});
  auto at = reflect(diag)->attributeIteratorKeyConst(parameterId, aNumber(5));
  diag->parameterDel(5);
  diag->parameterDel(7);
  diag->parameterIs(3, "passed");
  diag->parameterIs(8, "ahead");
  // The iterator stands at 5 and still holds that member after its removal. From there 3 lies
  // behind and is passed over, 7 is gone, and 8 and 9 follow.
  EXPECT_EQ(at.member()->as<Zix::String8>(), "value 5");
  EXPECT_EQ(keysFrom(at), (Texts{"5", "8", "9"}));
}

TEST(GenericIterator, MeetsEachMemberOfAHashedCollectionOnceWhileTheTableGrows) {
  auto const controller = Zix::make<PsocControllerStatus>("psoc");
  Generic const generic = reflect(controller);
  for (int n = 0; n < 12; ++n) controller->diagModeStatusIs(Zix::format("old%d", n));
  // A hashed collection has no order to write down in advance, so it is recorded before the
  // changes begin.
  Texts const old = keysFrom(generic->attributeIteratorConst(397));
  ASSERT_EQ(old.size(), 12U);

  Texts met;
  for (auto at = generic->attributeIteratorConst(397); at; ++at) {
    auto const name = at.key()->as<Zix::Name>();
    // The names added below start with a digit, such as "0old3", and are skipped. Without this
    // they would add ten more each and the loop would not end.
    if (!name.view().starts_with("old")) continue;
    met.push_back(at.key()->strRep().str());
    controller->diagModeStatusDel(name);
    // Twelve rounds remove 12 members and add 120, which makes the table grow under the iterator.
    for (int n = 0; n < 10; ++n) controller->diagModeStatusIs(Zix::format("%d", n) + name);
  }
  EXPECT_EQ(met, old);
}

TEST(GenericIterator, ACopyMovesByItselfAndEachLetsGoOfItsMember) {
  auto const controller = Zix::make<PsocControllerConfig>("psoc", "", nullptr, nullptr, nullptr);
  auto const first = controller->voltageRailIs(1, nullptr, nullptr);
  controller->voltageRailIs(200, nullptr, nullptr);
  // Counted before the iterators exist. The inner block destroys them, after which the count must
  // be back at this number.
  auto const references = first->references();
  {
    auto const at = reflect(controller)->attributeIteratorConst(390);
    auto copy = at;
    EXPECT_EQ(keysFrom(++copy), Texts{"200"});
    EXPECT_EQ(keysFrom(at), (Texts{"1", "200"}));
    // The copy stood at 200 and must let go of that member when it takes over the position at 1.
    copy = at;
    EXPECT_EQ(copy.member()->as<Zix::Ptr<VoltageRailConfig>>(), first);
  }
  EXPECT_EQ(first->references(), references);
  EXPECT_EQ(controller->references(), 1U);
}

TEST(GenericIterator, FinishesItsCollectionAfterTheInterfaceHasMovedToAnotherEntity) {
  // The entity is a temporary, so the test keeps no pointer to it. After the move the iterator
  // must still be able to finish 1 and 2.
  Generic const generic = reflect(withParameters({1, 2}));
  auto const at = generic->attributeIteratorConst(parameterId);
  generic->notifierIs(withParameters({8}));
  EXPECT_EQ(keysFrom(at), (Texts{"1", "2"}));
  EXPECT_EQ(keysFrom(generic->attributeIteratorConst(parameterId)), Texts{"8"});
}

TEST(GenericIterator, MadeDuringTheTeardownOfItsEntityEndsWithIt) {
  auto controller = makeAny<PsocControllerConfig>();
  controller->diagCommandConfigIs("command");
  controller->reloadCauseIs(1, {});
  controller->reloadCauseIs(2, {});
  std::vector<Zix::GenericIf::AttributeIteratorConst> kept;
  auto const journal = listenTo(controller);
  journal->then = [&] {
    // `take` empties the journal at each report, so this matches the one report that consists of
    // `diagCommandConfig` alone. The reload causes are still there at that moment.
    if (journal->take() != Lines{"diagCommandConfig"}) return;
    kept.assign(2, reflect(journal->notifier())->attributeIteratorConst(392));
    EXPECT_EQ(keysFrom(kept.front()), (Texts{"1", "2"}));
  };
  controller = nullptr;

  ASSERT_EQ(kept.size(), 2U);
  for (auto& at : kept) {
    EXPECT_FALSE(at);
    // Advancing an ended iterator must do no harm, although its entity is gone.
    EXPECT_FALSE((++at).member());
  }
}

TEST(GenericIterator, GivesConstKeysAndMembersOfTheirOwnTypeAsConstAsTheInterface) {
  auto const status = statusFactory("status");
  status->controllerIs(status->realPsocControllerIs("psoc"));
  for (bool const isConst : {false, true}) {
    // The key is const either way, as changing it would not move the member; the member follows
    // the interface.
    auto const at = reflect(status, isConst)->attributeIteratorConst(261);
    EXPECT_TRUE(at.key()->isConst());
    EXPECT_EQ(at.member()->isConst(), isConst);
    EXPECT_EQ(at.member()->type(), PsocControllerStatus::_fwkType());
  }
}

TEST(GenericIterator, IsRefusedForABadKeyAndForWhatIsNoCollection) {
  Generic const generic =
      reflect(Zix::make<PsocControllerConfig>("psoc", "", nullptr, nullptr, nullptr));
  auto const startingAt = [&](Zix::AttributeId attribute, Generic const& key) {
    return outcomeOf([&] { generic->attributeIteratorKeyConst(attribute, key); });
  };
  // A missing key is reported by the name of the key, and a key of the wrong type by the type that
  // was given.
  EXPECT_EQ(startingAt(390, nullptr), "Type: id");
  EXPECT_EQ(startingAt(395, nullptr), "Type: zix_index");
  EXPECT_EQ(startingAt(398, nullptr), "Type: name");
  EXPECT_EQ(startingAt(398, aNumber(1)), "Type: U32");
  // Ids belong to the entity's type: 397 is a hashed collection in `PsocControllerStatus` but a
  // single child here, so it cannot be walked.
  EXPECT_EQ(startingAt(397, aName("a")), "OpNotSupported: diagCommandConfig");
  EXPECT_EQ(outcomeOf([&] { generic->attributeIteratorConst(999); }),
            "UnknownAttr: PsocControllerConfig");
}

}  // namespace
