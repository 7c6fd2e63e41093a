// Every accessor and mutator is written by hand, so each is called here; a row such as
// `Config::Attr::QuilDesc` only calls them by name.

#include <support/Journal.h>

#include <gmock/gmock.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <tuple>

namespace {

using namespace Hardware;
using namespace Hardware::Ucd9012;
using namespace Support;
using testing::HasSubstr;
using testing::StrEq;
using testing::ThrowsMessage;

using Controller = ControllerConfig::Attr;
using Reading = ControllerStatus::Attr;
using Rail = VoltageRailConfig::Attr;

// Its negative is the default of the quantities tested here, the rail limits and the temperature.
constexpr double infinity = std::numeric_limits<double>::infinity();

/// What calls have done to an entity: how often they were counted, and what its reactors heard.
struct Effect {
  // `counted` is a difference of modification counts and not the count itself. The two parts are
  // separate because a call may be counted without being told, and a notification may be given
  // without being counted.
  std::uint32_t counted = 0;
  Lines heard{};

  bool operator==(Effect const&) const = default;
  friend std::ostream& operator<<(std::ostream& stream, Effect const& effect) {
    return stream << effect.counted << ' ' << testing::PrintToString(effect.heard);
  }
};
Effect const nothing;
// What creating a child again with equal arguments does to its owner.
Effect const onlyCounted{1};

// One counted change and one line heard. For collections the key is part of the line; for a plain
// attribute there is none.
Effect once(char const* attribute, auto const&... key) { return {1, {line(attribute, key...)}}; }

/// A new entity, and a reactor on it.
template <class X>
struct Watched {
  X* operator->() const { return entity.get(); }
  X& operator*() const { return *entity; }

  /// Since the last call.
  Effect effect() {
    // The present count is kept as the start of the next interval, and `take` empties the journal
    // likewise, so both parts of the effect cover the same calls.
    std::uint32_t const before = std::exchange(count, entity->modificationCount());
    return {count - before, journal->take()};
  }

  // The order of these members matters: the journal is made from the entity and therefore has to
  // be declared after it.
  Zix::Ptr<X> entity = makeAny<X>();
  Zix::Ptr<Journal<X>> journal = listenTo(entity);
  // Starts at zero, so the first effect also covers whatever making the entity may have counted.
  std::uint32_t count = 0;
};

template <class A>
void checkAssignment(typename A::Value const& initial, typename A::Value const& changed) {
  SCOPED_TRACE(A::name);
  Watched<typename A::Owner> owner;
  // Storing the default must have no effect. This is how the test finds out the default without a
  // read, which would disturb the read count below.
  A::set(*owner, initial);
  EXPECT_EQ(owner.effect(), nothing) << "that is not the default";

  // Goes to the other value and back, so the default is also tested as a value that replaces
  // something.
  for (auto const& value : {changed, initial}) {
    // Runs while the change is being told, and so requires that the new value is stored before the
    // reactors hear of it.
    owner.journal->then = [&] { EXPECT_TRUE(A::get(*owner) == value); };
    A::set(*owner, value);
    // The second call stores an equal value, and the effect of both together must be that of one.
    A::set(*owner, value);
    EXPECT_EQ(owner.effect(), once(A::name));
  }
  // One read in the handler for each of the two changes. More would mean that the mutators count
  // their own comparisons as reads.
  EXPECT_EQ(owner->readCount(), 2U);
  // The handler refers to `value`, which ended with the loop, so it is replaced before anything
  // else can call it.
  owner.journal->then = [] {};
}

TEST(ModelMutators, AValueStartsAtItsDefaultAndOnlyAnotherIsStoredCountedAndTold) {
  checkAssignment<Controller::GenerationIdReadVoltage>(0, 1);
  checkAssignment<Controller::GenerationIdTemperature>(0, 2);
  checkAssignment<Controller::IsMainController>(false, true);
  checkAssignment<Controller::Location>("", "slot 1");
  checkAssignment<Controller::ReloadCauseSortKey>(0, 0xffffffff);
  checkAssignment<Controller::OperationalMode>(modeNormal, diagMode);
  checkAssignment<Controller::KernelPanicEepromWp>(nullptr, Zix::make<Fru::Gpo>("wp"));
  // These two start as true, so their changed value is false, unlike the other flags.
  checkAssignment<Controller::ShutdownEnabled>(true, false);
  checkAssignment<Controller::PollingEnabled>(true, false);
  checkAssignment<Controller::ConfigReady>(false, true);
  checkAssignment<Controller::ModelName>("", "UCD9012");
  checkAssignment<Controller::Description>("", "main");
  checkAssignment<Controller::Ready>(false, true);
  checkAssignment<Controller::DebugPowerOff>(false, true);

  checkAssignment<Rail::OverrideVoutUvLimit>(-infinity, 0.75);
  checkAssignment<Rail::OverrideVoutOvLimit>(-infinity, infinity);
  checkAssignment<Rail::OverridePowerGoodOff>(-infinity, 0.0);
  checkAssignment<Rail::SensorMib>(nullptr, Zix::make<EntityMib::Sensor>("vout"));

  checkAssignment<Ucd9012DiagModeConfig::Attr::OperationalMode>(modeNormal, diagMode);
  // A number without an enumerator is stored like any other: the mutator does not check the range.
  checkAssignment<Ucd9012DiagConfig::Attr::Command>(commandNoop, Ucd9012DiagCommand{0xffffffff});
  checkAssignment<Ucd9012DiagConfig::Attr::Epoch>(0, 3);

  checkAssignment<Reading::OperationalMode>(modeNormal, diagMode);
  checkAssignment<Reading::Temperature>(-infinity, 41.5);
  checkAssignment<Reading::GenerationIdReadVoltage>(0, 4);
  checkAssignment<Reading::GenerationIdTemperature>(0, 5);
  checkAssignment<Reading::ResetDescription>("", "power loss");
  checkAssignment<Reading::FirmwareMfrDate>("", "2026-01-05");
  checkAssignment<Reading::FirmwareVersion>("", "2.3.4");
  checkAssignment<Reading::HwReady>(false, true);
  checkAssignment<Reading::ReloadDueToKernelPanic>(eepromReloadCauseUnknown,
                                                   eepromReloadCauseOther);
  checkAssignment<Reading::KernelPanicEepromCleared>(false, true);

  checkAssignment<Ucd9012DiagStatus::Attr::Result>(success, failure);
  checkAssignment<Ucd9012DiagStatus::Attr::Data>("", "no answer");
  checkAssignment<Ucd9012DiagStatus::Attr::Epoch>(0, 6);
}

TEST(ModelMutators, TextsAreComparedByContentAndQuantitiesAsNumbers) {
  Watched<ControllerStatus> status;
  status->firmwareVersionIs("2.3");
  status->firmwareVersionIs("2.3");
  EXPECT_EQ(status.effect(), once("firmwareVersion"));

  // The two zeros compare equal, so the second call stores nothing, and the sign bit shows that
  // the negative one is still there.
  status->temperatureIs(-0.0);
  status->temperatureIs(0.0);
  EXPECT_EQ(status.effect(), once("temperature"));
  EXPECT_TRUE(std::signbit(status->temperature().value()));

  // A NaN differs from every value, itself included, so storing it again is a change each time.
  status->temperatureIs(std::nan(""));
  status->temperatureIs(std::nan(""));
  EXPECT_EQ(status.effect(), (Effect{2, {"temperature", "temperature"}}));
}

/// What all collections share. `add()` stores a member under `key`, and returns what it reads as.
template <class A>
void checkRemoval(void (A::Owner::*delAll)(), typename A::Key const& key, auto add) {
  using Value = typename A::Value;
  Watched<typename A::Owner> owner;
  // Adds a member, removes it and tries to remove it once more. The owner is empty again
  // afterwards, so the ways of removal can run one after another on the same owner.
  auto const checkOneWay = [&](auto remove) {
    // The copy keeps a child alive past its removal, so its parent can still be examined.
    Value const member = add(*owner);
    EXPECT_EQ(owner.effect(), once(A::name, key));
    EXPECT_TRUE(A::get(*owner, key) == member);

    EXPECT_TRUE(remove(member) == member);
    EXPECT_EQ(owner.effect(), once(A::name, key));
    // An absent key reads as the empty value, a null pointer or a zero, and does not throw.
    EXPECT_TRUE(A::get(*owner, key) == Value());
    if constexpr (Zix::isPtr<Value>) {
      EXPECT_EQ(member->parent(), nullptr);
    }

    // With nothing left to remove, the call returns the empty value and is neither counted nor
    // told. For the way by iterator this means passing the end of an empty collection.
    EXPECT_TRUE(remove(Value()) == Value());
    EXPECT_EQ(owner.effect(), nothing);
  };
  checkOneWay([&](Value const&) { return A::del(*owner, key); });
  // The iterator is a named variable because the mutator takes it by reference.
  checkOneWay([&](Value const&) {
    auto at = A::field(*owner).begin();
    return A::del(*owner, at);
  });
  // `delAll` returns nothing, so the expected member is handed through to fit the common check.
  checkOneWay([&](Value const& member) { return ((*owner).*delAll)(), member; });
  // Two reads by key in each of the three rounds. Removing must not add to them.
  EXPECT_EQ(owner->readCount(), 6U);

  // Notifying by hand tells the reactors but changes nothing, so the count stands still.
  A::notify(*owner, key);
  EXPECT_EQ(owner.effect(), (Effect{0, {line(A::name, key)}}));
}

/// Values and references. `key` is left out for references, which bring their own.
template <class A>
void checkEntries(void (A::Owner::*delAll)(), typename A::Value const& first,
                  typename A::Value const& second, auto const... key) {
  SCOPED_TRACE(A::name);
  Watched<typename A::Owner> owner;
  // `make` stores without counting or telling, and a second call under the same key takes the
  // place of the first entry.
  auto const displaced = A::make(*owner, key..., second);
  auto const entry = A::make(*owner, key..., first);
  // Silence here shows that `first` is the stored value. Had the displaced entry stayed, holding
  // `second`, this would be a change.
  A::set(*owner, key..., first);
  EXPECT_EQ(owner.effect(), nothing);

  A::set(*owner, key..., second);
  EXPECT_EQ(owner.effect(), once(A::name, entry->key()));
  EXPECT_TRUE(entry->value() == second) << "the entry is changed in place";
  EXPECT_EQ(A::field(*owner).size(), 1U);

  // The comma makes the lambda return the value that was stored, whatever the mutator itself
  // returns.
  checkRemoval<A>(delAll, entry->key(), [&](auto& to) { return A::set(to, key..., first), first; });
}

TEST(ModelMutators, ACollectionOfValuesTellsEachChangeOfAMember) {
  using C = ControllerConfig;
  // The two values of each row differ in their last field only, so a comparison that stops earlier
  // would miss the change. The keys include both ends of the unsigned range, 0 and ~0U.
  checkEntries<Controller::ReloadCause>(&C::reloadCauseDelAll, {cpu, mon, 1, false},
                                        {cpu, mon, 1, true}, 7U);
  checkEntries<Controller::PsocReloadCause>(&C::psocReloadCauseDelAll, {cpu, 1, false},
                                            {cpu, 1, true}, 0U);
  checkEntries<Controller::PageFaultCause>(&C::pageFaultCauseDelAll, {cpu, 1, 2}, {cpu, 1, 3}, ~0U);
  checkEntries<Controller::ExternalVoltageRail>(&C::externalVoltageRailDelAll, {1, 2}, {1, 3}, 7U);
  checkEntries<Ucd9012DiagConfig::Attr::Parameter>(&Ucd9012DiagConfig::parameterDelAll, "a", "b",
                                                   7U);
}

TEST(ModelMutators, StoringTheZeroValueUnderANewKeyIsAChange) {
  Watched<Ucd9012DiagConfig> diag;
  // An absent key reads as the empty text as well. The mutator must therefore look for the key and
  // not merely compare values, or this member would never be stored.
  diag->parameterIs(1, "");
  EXPECT_EQ(diag.effect(), once("parameter", 1U));
  EXPECT_EQ(diag->parameterMap().size(), 1U);
}

TEST(ModelMutators, ACollectionOfReferencesHoldsOneTargetPerName) {
  // The two targets must share a name, since the name is the key and the second has to land in the
  // first one's entry. They differ in class, which the collection does not mind.
  checkEntries<Config::Attr::Controller>(&Config::controllerDelAll, makeAny<ControllerConfig>(),
                                         makeAny<PsocControllerConfig>());
  checkEntries<Status::Attr::Controller>(&Status::controllerDelAll, makeAny<ControllerStatus>(),
                                         makeAny<PsocControllerStatus>());
}

TEST(ModelMutators, AReferenceAndTheOwnershipOfItsTargetAreIndependent) {
  auto const owner = statusFactory("owner");
  auto const referrer = statusFactory("referrer");
  auto const controller = owner->realPsocControllerIs("a");
  // Two children may both be called "a" because they are in different collections. The attribute
  // id of the parent tells them apart.
  EXPECT_NE(owner->realUcd9012ControllerIs("a")->parentAttrId(), controller->parentAttrId());

  referrer->controllerIs(controller);
  // Removing a reference must not clear the parent, which belongs to the ownership in the other
  // root.
  referrer->controllerDel("a");
  EXPECT_EQ(controller->parent(), owner);

  owner->controllerIs(controller);
  // The reverse: the owner gives up the child, and the entry among the references still leads to
  // it.
  owner->realPsocControllerDel("a");
  EXPECT_EQ(owner->zixController("a")->value(), controller);
}

TEST(ModelMutators, ANullControllerIsRefused) {
  auto const check = []<class Root>(Watched<Root> root, std::string const& type) {
    auto const isRefused = ThrowsMessage<Zix::RangeException>(
        StrEq("null _controller parameter to mutator for Hardware::Ucd9012::" + type +
              "::controller not allowed\""));
    // Both ways of storing refuse null, and they do so before they touch the collection, as the
    // empty map and the missing effect show.
    EXPECT_THAT([&] { root->controllerIs(nullptr); }, isRefused);
    EXPECT_THAT([&] { root->newController(nullptr); }, isRefused);
    EXPECT_EQ(root.effect(), nothing);
    EXPECT_TRUE(root->controllerMap().empty());
  };
  check(Watched<Config>(), "Config");
  check(Watched<Status>(), "Status");
}

template <class A>
void checkChildren(void (A::Owner::*delAll)(), typename A::Key const& key, auto const&... more) {
  SCOPED_TRACE(A::name);
  Watched<typename A::Owner> owner;
  // The second `make` displaces the first child, which must lose its parent although nobody is
  // told.
  auto const displaced = A::make(*owner, key, more...);
  auto const child = A::make(*owner, key, more...);
  EXPECT_EQ(owner.effect(), nothing);
  EXPECT_EQ(A::field(*owner).size(), 1U);
  EXPECT_EQ(displaced->parent(), nullptr);
  EXPECT_EQ(child->parent(), owner.entity);
  EXPECT_EQ(child->parentAttrId(), A::id);

  // The key is taken and the arguments are equal, so the existing child comes back. The owner
  // counts the call, but there is nothing to tell.
  EXPECT_EQ(A::set(*owner, key, more...), child);
  EXPECT_EQ(owner.effect(), onlyCounted);
  // Equal arguments must not be written to the child again as changes.
  EXPECT_EQ(child->modificationCount(), 0U);

  checkRemoval<A>(delAll, key, [&](auto& to) { return A::set(to, key, more...); });
}

TEST(ModelMutators, ACollectionOfChildrenMakesOnePerKeyAndIsItsParent) {
  auto const quil = Zix::make<QuilDesc>("bus");
  auto const pin = Zix::make<Gpio::PinConfig>("reset");
  auto const level = Zix::make<Gpio::PinStatus>("reset");
  checkChildren<Config::Attr::QuilDesc>(&Config::quilDescDelAll, "a", Zix::make<SmbusDevice>("d"),
                                        PelixAccelId(1), SmbusId(2), SmbusDeviceId(3),
                                        addrSizeOneByte, true, delayShort, delayLong, false,
                                        timeoutLong, PelixAgentId(4));
  checkChildren<Config::Attr::RealUcd9012Controller>(&Config::realUcd9012ControllerDelAll, "a",
                                                     "Main", quil, pin, level);
  checkChildren<Config::Attr::RealUcd9032Controller>(&Config::realUcd9032ControllerDelAll, "a",
                                                     "Main", quil, pin, level);
  checkChildren<Config::Attr::RealPsocController>(&Config::realPsocControllerDelAll, "a", "Main",
                                                  quil, pin, level);
  checkChildren<Controller::VoltageRail>(&ControllerConfig::voltageRailDelAll, 255,
                                         Zix::make<Environment::Power::VoltageRailConfig>("core"),
                                         Zix::make<Environment::Power::VoltageRailStatus>("core"));
  checkChildren<Controller::DiagModeConfig>(&ControllerConfig::diagModeConfigDelAll, "a");
  checkChildren<Status::Attr::RealUcd9012Controller>(&Status::realUcd9012ControllerDelAll, "a");
  checkChildren<Status::Attr::RealUcd9032Controller>(&Status::realUcd9032ControllerDelAll, "a");
  checkChildren<Status::Attr::RealPsocController>(&Status::realPsocControllerDelAll, "a");
  // The empty name is a key like any other.
  checkChildren<Reading::DiagModeStatus>(&ControllerStatus::diagModeStatusDelAll, "");
}

TEST(ModelMutators, ARepeatedCreationReadsEachFurtherArgumentOnceAndNotTheKey) {
  auto const controller = makeAny<ControllerConfig>();
  auto const environment = Zix::make<Environment::Power::VoltageRailConfig>("core");
  auto const rail = controller->voltageRailIs(3, environment, nullptr);
  // Taken as a starting point, because creating the rail may have counted reads of its own.
  auto const reads = rail->readCount();

  EXPECT_EQ(controller->voltageRailIs(3, environment, nullptr), rail);
  // The two environment arguments are compared with the rail's present ones by reading each once.
  // The key has found the rail already; comparing it too would make three.
  EXPECT_EQ(rail->readCount() - reads, 2U);
}

TEST(ModelMutators, ATakenKeyWithOtherArgumentsIsRefusedNamingTheFirstThatDiffers) {
  // Builds the full text of the refusal. Names are given with their quotation marks, and a null
  // argument reads as None.
  auto const refusedFor = [](std::string const& name, std::string const& argument,
                             std::string const& given, std::string const& held) {
    return ThrowsMessage<Zix::NameInUseException>(
        StrEq("Reinstantiating the entity with name " + name +
              " where constructor parameter attribute _" + argument + " has a different value of " +
              given + " than the current value of " + held + " not allowed"));
  };
  auto const quil = Zix::make<QuilDesc>("bus");
  auto const pin = Zix::make<Gpio::PinConfig>("pin");
  auto const level = Zix::make<Gpio::PinStatus>("level");
  Watched<Config> config;
  auto const psoc = config->newRealPsocController("a", "Main", quil, nullptr, nullptr);

  // Every argument after the key differs from what the controller has, and the first of them, the
  // customer name, must be the one reported.
  EXPECT_THAT([&] { config->realPsocControllerIs("a", "Aux", nullptr, pin, level); },
              refusedFor("'a'", "customerName", "'Aux'", "'Main'"));
  // Another descriptor with the same name is still another entity: arguments are compared by
  // identity, although the message then shows 'bus' on both sides.
  EXPECT_THAT(
      [&] { config->realPsocControllerIs("a", "Main", Zix::make<QuilDesc>("bus"), pin, level); },
      refusedFor("'a'", "quilDesc", "'bus'", "'bus'"));
  EXPECT_THAT([&] { config->realPsocControllerIs("a", "Main", quil, pin, level); },
              refusedFor("'a'", "resetGpioPinConfig", "'pin'", "None"));
  EXPECT_THAT([&] { config->realPsocControllerIs("a", "Main", quil, nullptr, level); },
              refusedFor("'a'", "resetGpioPinStatus", "'level'", "None"));
  // No refused call may have left a trace, not even in the count.
  EXPECT_EQ(config.effect(), nothing);
  EXPECT_EQ(config->realPsocController("a"), psoc);

  // A rail is found by its number, and the message shows its name, which is empty.
  psoc->voltageRailIs(3, Zix::make<Environment::Power::VoltageRailConfig>("core"), nullptr);
  EXPECT_THAT(
      [&] { psoc->voltageRailIs(3, nullptr, makeAny<Environment::Power::VoltageRailStatus>()); },
      refusedFor("''", "voltageRailEnvConfig", "None", "'core'"));
}

TEST(ModelMutators, AnSmbusDescriptorKeepsItsDeviceAndTakesOverTheOtherArguments) {
  auto const device = Zix::make<SmbusDevice>("smbus");
  Watched<Config> config;
  // Each argument after the device starts at a value different from the one `askWith` gives, so
  // each must show up as a change.
  auto const quil = config->newQuilDesc("a", device, 0, 0, 0, addrSizeNone, false, delayNone,
                                        delayNone, false, timeoutDefault, 0);
  auto const journal = listenTo(quil);
  auto const askWith = [&](Zix::Ptr<SmbusDevice> const& given) {
    return config->quilDescIs("a", given, 1, 2, 3, addrSizeTwoBytes, true, delayShort, delayLong,
                              true, timeoutShort, 4);
  };

  EXPECT_THAT([&] { askWith(nullptr); }, ThrowsMessage<Zix::NameInUseException>(HasSubstr(
                                             " attribute _device has a different value of None ")));
  // The device is checked before anything is taken over. A refusal halfway would leave the
  // descriptor with a mixture of old and new arguments.
  EXPECT_EQ(journal->take(), Lines());

  EXPECT_EQ(askWith(device), quil);
  EXPECT_EQ(config.effect(), onlyCounted);
  // The changes are told to the descriptor's own reactors, in the order of the arguments, while
  // the root only counts the call.
  EXPECT_EQ(journal->take(), (Lines{"pelixAccelId", "busId", "deviceId", "addrSize",
                                    "writeNoStopReadCurrent", "writeDelay", "readDelay",
                                    "bug30005ExtraDelays", "busTimeout", "smbusAgentId"}));
  // The two delays have the same type, so exchanging them would compile and be heard the same.
  // Only the values reveal it.
  EXPECT_EQ(quil->writeDelay(), delayShort);
  EXPECT_EQ(quil->readDelay(), delayLong);
}

template <class A>
void checkSingleChild(Facet::Arguments<typename A::Element> const& first,
                      Facet::Arguments<typename A::Element> const& second) {
  SCOPED_TRACE(A::name);
  Watched<typename A::Owner> owner;
  auto const set = [&](auto const&... each) { return A::set(*owner, each...); };
  auto const make = [&](auto const&... each) { return A::make(*owner, each...); };

  // Unlike in a collection, `make` for a single child gives it a parent but does not store it, so
  // deleting right afterwards finds nothing.
  auto const unstored = std::apply(make, first);
  EXPECT_EQ(unstored->parent(), owner.entity);
  EXPECT_EQ(unstored->parentAttrId(), A::id);
  EXPECT_EQ(A::del(*owner), nullptr);
  EXPECT_EQ(owner.effect(), nothing);

  auto const former = std::apply(set, first);
  EXPECT_EQ(owner.effect(), once(A::name));
  // Equal arguments keep the child, and pointers held elsewhere stay good.
  EXPECT_EQ(std::apply(set, first), former);
  EXPECT_EQ(owner.effect(), onlyCounted);

  auto const child = std::apply(set, second);
  // Replacing is counted twice but told once, so a reactor never hears of a moment without a
  // child.
  EXPECT_EQ(owner.effect(), (Effect{2, {A::name}}));
  EXPECT_EQ(A::get(*owner), child);
  EXPECT_EQ(former->parent(), nullptr);
  EXPECT_EQ(child->parent(), owner.entity);

  EXPECT_EQ(A::del(*owner), child);
  EXPECT_EQ(owner.effect(), once(A::name));
  EXPECT_EQ(A::get(*owner), nullptr);
  EXPECT_EQ(child->parent(), nullptr);

  // Ends the owner. The unstored child is reachable through no attribute, yet its parent must be
  // cleared too, or it would point to a destroyed entity.
  owner.entity = nullptr;
  EXPECT_EQ(unstored->parent(), nullptr);
}

TEST(ModelMutators, ASingleChildIsKeptForEqualArgumentsAndReplacedForOthers) {
  checkSingleChild<Controller::DiagCommandConfig>({"a"}, {"b"});
  // This child has two arguments besides its name, and each is changed on its own, so that neither
  // can be left out of the comparison.
  checkSingleChild<Controller::KernelPanicEepromQuil>({"a", 1, 2}, {"a", 1, 3});
  checkSingleChild<Controller::KernelPanicEepromQuil>({"a", 1, 2}, {"a", 3, 2});
  checkSingleChild<Ucd9012DiagModeConfig::Attr::DiagCommandConfig>({"a"}, {"b"});
  checkSingleChild<Reading::DiagCommandStatus>({"a"}, {"b"});
}

TEST(ModelMutators, DeletingAllTakesWhatAHandlerAddsAheadAndLeavesWhatItAddsBehind) {
  Watched<Ucd9012DiagConfig> diag;
  for (unsigned const key : {30U, 10U, 20U}) diag->newParameter(key, "");
  // The first deletion is that of key 10. At that point 5 and 10 lie behind the walk and stay,
  // while 15 lies ahead and is deleted with 20 and 30. That makes four deletions and leaves two
  // members.
  diag.journal->then = [&] {
    // Only the first deletion adds members. Adding at each would put further ones behind the walk
    // and spoil the numbers.
    if (diag->modificationCount() != 1) return;
    for (unsigned const key : {5U, 10U, 15U}) diag->newParameter(key, "");
  };
  diag->parameterDelAll();
  EXPECT_EQ(diag.effect(),
            (Effect{4, {"parameter 10", "parameter 15", "parameter 20", "parameter 30"}}));
  EXPECT_EQ(diag->parameterMap().size(), 2U);
}

TEST(ModelMutators, AControllersMutatorsReachEachOtherThroughOverrides) {
  // Overriding one `diagModeStatusDel` hides the overloads of the same name, which the using
  // declaration brings back into view.
  struct Spy : ControllerStatus {
    using ControllerStatus::ControllerStatus;
    using ControllerStatus::diagModeStatusDel;
    void diagModeStatusNotify(Zix::Name name) override { calls.push_back(line("notify", name)); }
    Zix::Ptr<Ucd9012DiagStatus> diagModeStatusDel(DiagModeStatusMap::Iterator& at) override {
      calls.push_back(line("del", at.key()));
      // The qualified call does the real deletion without coming back here, and its notification
      // then reaches the override above.
      return ControllerStatus::diagModeStatusDel(at);
    }
    Lines calls;
  };
  auto const spy = Zix::make<Spy>("spy");
  spy->diagModeStatusIs("a");
  spy->diagModeStatusDelAll();
  // Deleting all must go through the virtual deletion by iterator, and that through the virtual
  // notification, so a subclass sees each step.
  EXPECT_EQ(spy->calls, (Lines{"notify 'a'", "del 'a'", "notify 'a'"}));
}

}  // namespace
