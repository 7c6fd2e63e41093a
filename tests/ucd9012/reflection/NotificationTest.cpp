/*
 * Tests how a generic interface tells its listener about changes of the entity it reflects.
 * `Reports` is the listener and writes a line per report: the attribute id, with the key in
 * brackets if one member is named. The first fixture reports at once and covers moving, switching
 * off, zombies and weak references. The second defers: changes are gathered until `deliver`,
 * `handleNotification` or the end of the deferral sends them. `take` empties the lines, so a test
 * compares just what came since it last asked.
 */
#include <support/Reflect.h>
#include <ucd9012/Ucd9012.h>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using namespace Hardware::Ucd9012;
using namespace Support;

/// Watches an entity that has the attributes command (258), parameter (259) and epoch (260).
class GenericNotification : public testing::Test {
 protected:
  // Counts on from the present value, so that the call is a real change however often it is made.
  void changeEpoch() const { diag->epochIs(diag->epoch() + 1); }

  Zix::Ptr<Ucd9012DiagConfig> const diag = Zix::make<Ucd9012DiagConfig>("diag");
  // The order of the members matters: the interface needs `diag`, and the listener needs the
  // interface. It is not const because tests replace or drop it.
  GenericEntity generic = reflect(diag);
  Zix::Ptr<Reports> const reports = Reports::of(generic);
};

TEST_F(GenericNotification, TheKeyOfAMemberIsAsConstAsTheInterface) {
  GenericEntity const readOnly = reflect(diag, true);
  auto const constReports = Reports::of(readOnly);
  diag->parameterIs(3, "a");
  // Asserted and not just expected, because `lastKey` is used below and is there only after a
  // report.
  ASSERT_EQ(reports->take(), Texts{"259[3]"});
  ASSERT_EQ(constReports->take(), Texts{"259[3]"});
  EXPECT_FALSE(reports->lastKey->isConst());
  EXPECT_TRUE(constReports->lastKey->isConst());
}

TEST_F(GenericNotification, AListenerThatThrowsStopsNeitherTheChangeNorTheOthers) {
  GenericEntity const later = reflect(diag);
  auto const laterReports = Reports::of(later);
  reports->atNextReport = [] { throw std::runtime_error("listener"); };
  changeEpoch();
  changeEpoch();
  // The report that threw was written down first, so both changes are on the list.
  EXPECT_EQ(reports->take(), (Texts{"260", "260"}));
  EXPECT_EQ(laterReports->take(), (Texts{"260", "260"}));
}

TEST_F(GenericNotification, AListenerMayDropTheInterfaceThatIsCarryingOutTheChange) {
  // The fixture's pointer is cleared in the middle of the call below. The operation has to finish
  // regardless, and the epoch change after it finds no reactor left.
  reports->atNextReport = [&] { generic = nullptr; };
  generic->attributeOp({259, Op::opSet}, aNumber(3), aText("a"));
  changeEpoch();
  EXPECT_EQ(reports->take(), Texts{"259[3]"});
  EXPECT_TRUE(diag->reactors().empty());
}

TEST_F(GenericNotification, FollowsTheInterfaceToAnotherEntity) {
  auto const next = Zix::make<Ucd9012DiagConfig>("next");
  generic->notifierIs(next);
  // This still changes the old entity, which the interface no longer follows, so no "260" is
  // expected.
  changeEpoch();
  set(generic, "parameter", aText("a"), aNumber(3));
  EXPECT_EQ(reports->take(), Texts{"259[3]"});
  EXPECT_EQ(next->parameter(3), "a");
  // Only the fixture's own pointer is left: the interface let go of the old entity when it moved.
  EXPECT_EQ(diag->references(), 1U);
}

TEST_F(GenericNotification, SwitchedOffMissesChangesAlsoAfterAMoveUntilSwitchedOn) {
  auto const next = Zix::make<Ucd9012DiagConfig>("next");
  generic->hasNotificationActiveIs(false);
  changeEpoch();
  generic->notifierIs(next);
  // Changes made while switched off are lost and not caught up on: once it is on again, only the
  // command is reported.
  next->epochIs(1);
  generic->hasNotificationActiveIs(true);
  next->commandIs(commandNominal);
  EXPECT_EQ(reports->take(), Texts{"258"});
}

TEST_F(GenericNotification, AZombieIsSwitchedOffAndHearsAgainOnceRevived) {
  generic->zixDoZombieReactors(true);
  EXPECT_TRUE(generic->zixMarkedForDeletion());
  EXPECT_FALSE(generic->hasNotificationActive());
  changeEpoch();

  generic->zixDoZombieReactors(false);
  EXPECT_FALSE(generic->zixMarkedForDeletion());
  // The flag of the interface stays off although reports arrive again, so it does not tell whether
  // a revived interface hears anything.
  EXPECT_FALSE(generic->hasNotificationActive()) << "only the relay is switched on again";
  diag->commandIs(commandNominal);
  EXPECT_EQ(reports->take(), Texts{"258"});
}

TEST_F(GenericNotification, AWeakInterfaceIsSwitchedOffBeforeItsEntityIsTornDown) {
  auto status = statusFactory("status");
  status->realPsocControllerIs("psoc");
  GenericEntity const weak = reflect(status);
  weak->listenerIs(reports);
  weak->isWeakReferenceIs(true);
  // This was the last strong reference, so the entity is torn down here. Its child would go with
  // it, and none of that may reach the listener.
  status = nullptr;
  EXPECT_FALSE(weak->hasNotificationActive());
  EXPECT_EQ(reports->take(), Texts{});
}

class DeferredNotification : public GenericNotification {
 protected:
  DeferredNotification() { generic->deferralIs(true); }

  // Checks that nothing was reported early, then returns what the delivery brings. Earlier reports
  // must have been taken before, or the first check fails.
  Texts delivered() {
    EXPECT_EQ(reports->take(), Texts{}) << "reported before the delivery";
    generic->deliver();
    return reports->take();
  }
};

TEST_F(DeferredNotification, ChangesOfOneAttributeAreReportedOnce) {
  changeEpoch();
  changeEpoch();
  EXPECT_EQ(delivered(), Texts{"260"});
  // Nothing has changed since, so a second delivery has nothing to send.
  EXPECT_EQ(delivered(), Texts{});
}

TEST_F(DeferredNotification, OneMemberIsNamedAndAnyMoreAreTheWholeCollection) {
  // The count is a byte, which must not wrap round to none or to one.
  for (unsigned const changes : {2U, 1U, 256U, 257U, 1U}) {
    // The text grows by one letter each time, so all the assignments are real changes. They
    // concern the same key, yet two of them already make it the whole collection.
    for (unsigned n = 0; n < changes; ++n) diag->parameterIs(3, diag->parameter(3) + "a");
    EXPECT_EQ(delivered(), Texts{changes == 1 ? "259[3]" : "259"}) << changes;
  }
}

TEST_F(DeferredNotification, SeveralAttributesReportAllInOrderButUntouchedCollections) {
  changeEpoch();
  diag->parameterIs(3, "a");
  // The command is reported though it did not change: once several attributes are pending, the
  // plain ones are all sent. Below, 259 is left out because that collection was not touched.
  EXPECT_EQ(delivered(), (Texts{"258", "259[3]", "260"}));

  changeEpoch();
  diag->commandIs(commandNominal);
  EXPECT_EQ(delivered(), (Texts{"258", "260"}));
}

TEST_F(DeferredNotification, EverythingPendingReportsEachCollectionWhole) {
  // With everything pending there is no room for a single key, so the change of member 3 is
  // reported as plain 259. The next round shows that keys are back after the delivery.
  generic->pendingAttrIdIs(Zix::GenericIfEntity::pendingEverything);
  diag->parameterIs(3, "a");
  EXPECT_EQ(delivered(), (Texts{"258", "259", "260"}));

  diag->parameterIs(4, "b");
  EXPECT_EQ(delivered(), Texts{"259[4]"});
}

TEST_F(DeferredNotification, AVariantKeepsAKeyPerCollectionAndStartsWithWhatItInherits) {
  auto const psoc = Zix::make<PsocControllerConfig>("psoc", "", nullptr, nullptr, nullptr);
  generic = reflect(psoc);
  generic->listenerIs(reports);
  generic->deferralIs(true);
  // Changed in another order than the reports, which go by id. Four collections have one change
  // each and keep their own keys; 393 and 395 are missing because untouched collections are not
  // reported.
  psoc->diagModeConfigIs("mode");
  psoc->pageFaultCauseIs(6, {});
  psoc->reloadCauseIs(5, {});
  psoc->voltageRailIs(7, nullptr, nullptr);
  EXPECT_EQ(delivered(),
            (Texts{"262",    "263",    "386", "387", "388",         "389", "390[7]", "391",
                   "392[5]", "394[6]", "396", "397", "398['mode']", "399", "400",    "401",
                   "402",    "403",    "404", "405", "406",         "407"}));
}

TEST_F(DeferredNotification, SwitchingDeferralOffDelivers) {
  diag->parameterIs(3, "a");
  // Sends what is pending at once, and from then on changes are reported as they happen.
  // `delivered` would not do here, as it expects no reports before the delivery.
  generic->deferralIs(false);
  changeEpoch();
  EXPECT_EQ(reports->take(), (Texts{"259[3]", "260"}));
}

TEST_F(DeferredNotification, WhatTheListenerChangesWaitsForTheNextDelivery) {
  diag->parameterIs(3, "a");
  // The change is made while the delivery is under way, and must become pending again instead of
  // joining it or getting lost.
  reports->atNextReport = [&] { diag->parameterIs(4, "b"); };
  EXPECT_EQ(delivered(), Texts{"259[3]"});
  EXPECT_EQ(delivered(), Texts{"259[4]"});
}

TEST_F(DeferredNotification, ADeliveryThatTheListenerCutsShortLosesNothing) {
  diag->parameterIs(3, "a");
  changeEpoch();
  reports->atNextReport = [] { throw std::runtime_error("listener"); };
  // Unlike a report made during a change, a deferred one lets the exception through to the caller.
  // All stays pending, so the next delivery sends 258 a second time: a listener must bear repeats.
  EXPECT_THROW(generic->deliver(), std::runtime_error);
  EXPECT_EQ(reports->take(), Texts{"258"});
  EXPECT_EQ(delivered(), (Texts{"258", "259[3]", "260"}));
}

TEST_F(DeferredNotification, DeferralStillHoldsAfterHandleNotification) {
  auto const status = statusFactory("status");
  generic = reflect(status);
  generic->listenerIs(reports);
  generic->deferralIs(true);
  status->realUcd9012ControllerIs("a");
  auto const psoc = status->realPsocControllerIs("b");
  // Delivers what is pending but leaves the deferral on, so the change of `controller` below waits
  // for the next delivery.
  generic->handleNotification();
  EXPECT_EQ(reports->take(), (Texts{"258['a']", "260['b']"}));
  status->controllerIs(psoc);
  EXPECT_EQ(delivered(), Texts{"261['b']"});
}

TEST_F(DeferredNotification, ADeliveryFinishesThoughTheListenerDropsTheInterface) {
  diag->parameterIs(3, "a");
  changeEpoch();
  // The interface is dropped at the first of three reports, and the other two must still arrive.
  reports->atNextReport = [&] { generic = nullptr; };
  generic->handleNotification();
  EXPECT_EQ(reports->take(), (Texts{"258", "259[3]", "260"}));
}

}  // namespace
