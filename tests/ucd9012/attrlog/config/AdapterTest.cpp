// The life of an adapter, the hooks that find it, and the names that its type gives it.

#include <support/ConfigEnds.h>
#include <ucd9012/attrlog/config/ConfigAdapter.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace Support;
using namespace Support::ConfigEnds;
using testing::ElementsAre;
using Zix::NboAttrLog::Out;

/// On whose behalf the entity's reactors listen, in the order in which they are told.
std::vector<void const*> listenersOf(Zix::Entity const& entity) {
  // The owners are kept as bare addresses to be compared with adapters and listeners. They are not
  // followed and keep nothing alive.
  std::vector<void const*> owners;
  for (Zix::SnapshotIterator each(entity); each; ++each) owners.push_back((*each).zixRawReactor());
  return owners;
}

// The entity's class names its adapter class, so the result offers the writers and flow types that
// are particular to that class. The base `Adapter` is enough for the other tests.
template <class X>
Zix::Ptr<typename X::ZixNboAttrLogSa> typed(End const& end, Zix::Ptr<X> const& entity) {
  return Zix::ptrCast<typename X::ZixNboAttrLogSa>(end.adapter(entity));
}

TEST(ConfigAdapter, AnEntityHasOneAdapterPerStreamWhichTakesOverNewFlags) {
  Source source;
  Endpoint second(Side::first);
  Zix::Ptr const first = source.adapter(source.controller);
  EXPECT_TRUE(source.controller->zixHasAttrLogInterface());
  EXPECT_TRUE(Zix::ptrCast<Ucd9012ControllerConfig::ZixNboAttrLogSa>(first));
  EXPECT_FALSE(source.controller->zixNboAttrLogSa(second.out()));

  // Asking again on the same output returns the adapter that is there and replaces its flags. Of
  // the two passed, ownFlowControl does not show in the word below, while sendEnabled does without
  // having been passed.
  EXPECT_EQ(source.controller->zixNboAttrLogSaIs(Flags::readOnlyPeer | Flags::ownFlowControl, 1,
                                                 source.endpoint.out(), nullptr),
            first);
  EXPECT_EQ(first->zix_bitSet().word(), Flags::readOnlyPeer | Flags::sendEnabled);

  Zix::Ptr<Adapter> const later =
      source.controller->zixNboAttrLogSaIs({}, 1, second.out(), nullptr);
  EXPECT_EQ(source.controller->zixNboAttrLogSa(second.out()), later);
  EXPECT_EQ(source.adapter(source.controller), first);
  EXPECT_THAT([&] { source.controller->zixNboAttrLogSaIs({}, 1, nullptr, nullptr); },
              testing::ThrowsMessage<Zix::RangeException>("null ValidPtr"));
}

TEST(ConfigAdapter, OneOfAnotherClassIsReplaced) {
  Endpoint endpoint(Side::first);
  auto const psoc = Zix::make<PsocControllerConfig>("p", "", nullptr, nullptr, nullptr);
  // Makes an adapter through the base class's descriptor, so the psoc starts with one of the wrong
  // class on this stream. The regular call below has to notice that, put its own class in place
  // and leave the first one without a reactor.
  ControllerConfig::_fwkType()
      ->newStreamAdapter({}, *psoc, 1, endpoint.out(), nullptr)
      ->zixOnInit();
  Zix::Ptr<Adapter> const own = psoc->zixNboAttrLogSaIs({}, 1, endpoint.out(), nullptr);
  EXPECT_EQ(own->type(), PsocControllerConfig::_fwkType());
  EXPECT_THAT(listenersOf(*psoc), ElementsAre(own.get()));
}

TEST(ConfigAdapter, OnceDeletedItGoesWithItsLastReferenceAndHearsNothingMore) {
  Source source;
  EXPECT_FALSE(source.rail->zixNboAttrLogSaDel(Zix::make<Out>()));
  // Counted while the adapter still holds its reference to the rail. The pointer that the deletion
  // returns is a temporary, so the adapter dies at the end of that statement and the count falls
  // by one.
  std::uint32_t const references = source.rail->references();
  EXPECT_EQ(source.rail->zixNboAttrLogSaDel(source.endpoint.out())->entityId(),
            Zix::EntityId{railId});
  EXPECT_EQ(source.rail->references(), references - 1);
  EXPECT_THAT(listenersOf(*source.rail), ElementsAre());
  EXPECT_FALSE(source.rail->zixNboAttrLogSaDel(source.endpoint.out()));
}

TEST(ConfigAdapter, ItsChannelLeadsToTheOtherAdapterThatSharesIt) {
  Source source;
  Endpoint unrelated(Side::first);
  Endpoint related(Side::first);
  Zix::Ptr const first = source.adapter(source.rail);
  // Made with a null entry, this adapter shares no channel with the first, so the lookup finds
  // none. The one below is given the first adapter's entry, and from then on each leads to the
  // other.
  source.rail->zixNboAttrLogSaIs({}, 1, unrelated.out(), nullptr)->zixOnInit();
  EXPECT_FALSE(source.rail->zixNboAttrLogSaForMsgChannel(first));

  Zix::Ptr<Adapter> const second =
      source.rail->zixNboAttrLogSaIs({}, 1, related.out(), first->constrainerEntry());
  second->zixOnInit();
  EXPECT_EQ(source.rail->zixNboAttrLogSaForMsgChannel(first), second);
  EXPECT_EQ(source.rail->zixNboAttrLogSaForMsgChannel(second), first);
}

TEST(ConfigAdapter, AdaptersHearFirstAndTheOneSwitchedOnLastIsTheVeryFirst) {
  Source source;
  // Registered after the first adapter and before the second, yet it comes last in the list:
  // adapters are placed ahead of plain listeners.
  auto const listener = Zix::make<Listener>(source.controller);
  Zix::Ptr const first = source.adapter(source.controller);
  Zix::Ptr<Adapter> const second =
      source.controller->zixNboAttrLogSaIs({}, 1, Zix::make<Out>(), nullptr);
  EXPECT_THAT(listenersOf(*source.controller),
              ElementsAre(second.get(), first.get(), listener.get()));

  // A change made while the adapter is off is lost, not owed: configReady does not appear in the
  // flush, and ready, attribute 406, does. Switching on again also moves the adapter in front of
  // the second one.
  first->hasNotificationActiveIs(false);
  source.controller->configReadyIs(true);
  first->hasNotificationActiveIs(true);
  source.controller->readyIs(true);
  EXPECT_EQ(source.flushed(), Records{sized(controllerId, 406, u8(1))});
  EXPECT_THAT(listenersOf(*source.controller),
              ElementsAre(first.get(), second.get(), listener.get()));
}

TEST(ConfigAdapter, AZombieHearsNothingAndComesBackWithOnlyItsRelaySwitchedOn) {
  Source source;
  Zix::Ptr const adapter = source.adapter(source.diag);
  adapter->zixDoZombieReactors(true);
  source.diag->epochIs(1);
  EXPECT_TRUE(adapter->zixMarkedForDeletion());

  adapter->zixDoZombieReactors(false);
  source.diag->epochIs(2);
  EXPECT_FALSE(adapter->zixMarkedForDeletion());
  // The flag stays off although the change to 2 is sent, so it says nothing about the relay. The
  // change to 1, made while the adapter was a zombie, is never delivered.
  EXPECT_FALSE(adapter->hasNotificationActive());
  EXPECT_EQ(source.flushed(), Records{sized(diagId, 260, u32(2))});
}

TEST(ConfigAdapter, OneThatHasBeenAZombieStillBindsAndSweepsChildren) {
  Replica replica;
  Zix::Ptr const adapter = replica.adapter(replica.controller);
  adapter->zixDoZombieReactors(true);
  adapter->zixDoZombieReactors(false);
  // The markers enclose the whole collection 390. Rail 2 is announced between them and bound to id
  // 31, so the limit sent to 31 reaches it. Rail 1 is not mentioned and is swept at the end
  // marker.
  replica.receive({beginMarker(controllerId, 390), railRecord(2, 31), open(31, 261, f64(1.5)),
                   endMarker(controllerId, 390)});
  EXPECT_FALSE(replica.controller->voltageRail(1));
  EXPECT_EQ(replica.controller->voltageRail(2)->overrideVoutUvLimit(), 1.5);
}

TEST(ConfigAdapter, ItCanBeMovedToAnotherEntityOfItsType) {
  Source source;
  auto const successor = Zix::make<Ucd9012DiagConfig>("successor");
  Zix::Ptr const adapter = source.adapter(source.diag);
  // The adapter keeps its entity id when it moves: the successor's epoch goes out under `diagId`,
  // and the old entity's change is no longer heard.
  adapter->notifierIs(successor);
  source.diag->epochIs(1);
  successor->epochIs(2);
  EXPECT_EQ(source.flushed(), Records{sized(diagId, 260, u32(2))});

  // A rail is of another type, so the adapter ends up with no entity at all.
  adapter->notifierIs(source.rail);
  EXPECT_EQ(adapter->zixNotifierEntity(), nullptr);
}

TEST(ConfigAdapter, OneThatIsMadeUnderAReceivedRecordSweepsChildrenThatAreNotOnItsStream) {
  // A fresh source for each run, because the run with the flag removes the rail. The rail has an
  // adapter on the source's own stream and none on `endpoint`, which is the stream that counts
  // here.
  for (std::uint32_t const flags : {0U, 0x10U}) {
    Source source;
    Endpoint endpoint(Side::first);
    source.controller->reloadCauseIs(1, cause(1));
    auto const listener = Zix::make<Listener>(source.controller);
    // Making the adapter is the whole act; the result is dropped at once, and no record is
    // received by hand.
    Zix::make<ControllerConfig::ZixNboAttrLogSa>(flags, source.controller, 1U, endpoint.out(),
                                                 nullptr);
    EXPECT_EQ(listener->heard,
              flags ? std::vector<std::string>{"voltageRail 1"} : std::vector<std::string>{});
  }
}

/// Runs every operation that has nothing to report when it cannot work.
void exercise(Adapter& adapter) {
  std::uint8_t rail = 1;
  unsigned key = 1;
  for (Zix::AttributeId const attribute : {389, 397, 400, 401})
    adapter.doNotification(attribute, nullptr);
  // Keys are passed by untyped address, so the variable must have exactly the key type of the
  // attribute: one byte for rails (390), an unsigned for reload causes (392). The single
  // attributes above have no key and pass null.
  adapter.doNotification(390, &rail);
  adapter.doNotification(392, &key);
  adapter.handleAttrFlowOut(0);
  adapter.freeResyncState(adapter.flowOut());
  adapter.zixInstantiateSerialize();
  adapter.handleAttrTransaction(390, Adapter::AttrTransactionType::begin, 0);
  adapter.handleAttrTransaction(390, Adapter::AttrTransactionType::end, 0);
  adapter.doRemountSelf(nullptr);
}

TEST(ConfigAdapter, AWeakOneThatOutlivesItsEntityDoesNothingOrSaysSo) {
  Endpoint endpoint(Side::first);
  auto controller = Zix::make<ControllerConfig>("c", "", nullptr, nullptr, nullptr);
  // With a weak reference the adapter does not keep the controller alive, so clearing the one
  // pointer below ends it.
  Zix::Ptr<Adapter> const adapter = controller->zixNboAttrLogSaIs(
      Flags::weakReference | Flags::sendEnabled, 1, endpoint.out(), nullptr);
  adapter->zixOnInit();
  controller = nullptr;
  ASSERT_EQ(adapter->zixNotifierEntity(), nullptr);
  EXPECT_EQ(endpoint.entityCount(), 0U);

  // Sending is set again, so that the silence that follows is due to the missing entity and not to
  // this flag. Calls that would have to deliver something throw; the rest return without output.
  adapter->zix_bitSet().set(Flags::sendEnabled);
  adapter->doThis();
  EXPECT_THROW(adapter->doSerializeOrphan(), Zix::InternalException);
  EXPECT_THROW(adapter->handleAttrDeserialization(406, {}, 0, nullptr), Zix::InternalException);
  exercise(*adapter);
  EXPECT_TRUE(endpoint.output().empty());
}

TEST(ConfigAdapter, OneWithoutAStreamDoesNothingOrSaysSo) {
  // Two ways to be without a stream: no output at all, and an output that belongs to no endpoint.
  for (Zix::Ptr<Out> const& out : {Zix::Ptr<Out>(), Zix::make<Out>()}) {
    auto const controller = Zix::make<ControllerConfig>("c", "", nullptr, nullptr, nullptr);
    auto const rail = controller->voltageRailIs(1, nullptr, nullptr);
    // Made through the type's descriptor, because the regular call refuses a null output with a
    // RangeException.
    auto const adapter = Zix::ptrCast<ControllerConfig::ZixNboAttrLogSa>(
        controller->fwkType()->newStreamAdapter(Flags::sendEnabled, *controller, 1, out, nullptr));
    EXPECT_THROW(adapter->doSerializeOrphan(), Zix::InternalException);
    EXPECT_THROW(adapter->voltageRailNboAttrLogAdapterIs({}, rail, 1, out, nullptr),
                 Zix::InternalException);
    // On the wire a negative attribute id is a removal, here of a rail. Neither this nor the empty
    // begin and end pair in `exercise` may touch the rail, as the last check confirms.
    adapter->handleAttrDeserialization(-390, {}, 1, nullptr);
    exercise(*adapter);
    EXPECT_EQ(controller->voltageRail(1), rail);
  }
}

TEST(ConfigAdapter, ARecordThatKeepsBeingInterruptedIsGivenUp) {
  Source source;
  // Throws at every attempt, so no attempt can finish. The writer must stop with an internal error
  // and leave no partial record behind.
  auto const interrupted = [](auto const&) { throw Zix::AttrLogRecordException("once more"); };
  EXPECT_THROW(
      Facet::writeWithArguments(*source.adapter(source.config), {}, *source.config, interrupted),
      Zix::InternalException);
  EXPECT_EQ(source.written(), Records{});
}

TEST(ConfigAdapter, ANewFlowOwesEveryAttributeFromItsStartOn) {
  Source source;
  auto const newFlow = [&]<class X>(Zix::Ptr<X> const& entity, Zix::AttributeId start) {
    return Zix::ptrCast<typename X::ZixNboAttrLogSa::FlowOut>(
        source.adapter(entity)->flowOutIs(source.endpoint.out(), {}, false, start));
  };
  // The bit of a collection is set if it is not owed.
  EXPECT_EQ(newFlow(source.controller, 392)->zixDirtyBitSet1().word(), 0x3fec10U);
  // Bit n stands for attribute 257 + n. Collections 258 and 259 lie before the start and are not
  // owed, so bits 1 and 2 are set; 260 to 262 are owed and stay clear.
  EXPECT_EQ(newFlow(source.config, 260)->zixDirtyBitSet0().word(), 0b110U);
  // Here bit n stands for attribute 260 + n. These are single attributes, so a set bit means owed:
  // bits 2 to 4 are 262 to 264.
  EXPECT_EQ(newFlow(source.rail, 262)->zixDirtyBitSet0().word(), 0b11100U);
  // Everything is owed, yet bit 2 is clear: 259 is the parameter collection, whose bit has the
  // opposite sense to those of 258 and 260.
  EXPECT_EQ(newFlow(source.diag, 0)->zixDirtyBitSet0().word(), 0b1010U);
  EXPECT_EQ(newFlow(source.mode, 259)->zixDirtyBitSet0().word(), 0b100U);
  EXPECT_TRUE(newFlow(source.controller, 407)->hasDirtyAttributes());
  EXPECT_FALSE(newFlow(source.controller, 0x7fffffff)->hasDirtyAttributes());
}

TEST(ConfigAdapter, TheFlushSendsWhatIsMarkedByName) {
  Source source;
  auto const adapter = typed(source, source.controller);
  // A start beyond the last attribute gives a flow that owes nothing, so all that is flushed below
  // comes from the marks set by hand.
  adapter->streamDemuxer()->scheduler().createFlowOut(*adapter, 0x7fffffff);
  auto const flow = adapter->flowOut();
  flow->zixDirtyBitSet1().zixIsShutdownEnabledDirtyIs(true);
  // False makes the whole collection owed. As it is empty, it goes out as a begin and an end
  // marker with nothing between.
  flow->zixDirtyBitSet1().zixPageFaultCauseHasSyncedIs(false);
  // Marking 9 twice leaves one mark, and 8 is withdrawn again below. There is no cause 9 in the
  // model, so its mark goes out as a removal, -392.
  for (unsigned const key : {9U, 9U, 8U}) flow->zixIsReloadCauseDirtyIs(key, true);
  EXPECT_TRUE(flow->zixIsReloadCauseDirtyDel(8));
  EXPECT_FALSE(flow->zixIsReloadCauseDirtyDel(8));
  EXPECT_EQ(source.flushed(),
            (Records{open(controllerId, -392, u32(9)), beginMarker(controllerId, 394),
                     endMarker(controllerId, 394), sized(controllerId, 401, u8(1))}));
}

TEST(ConfigAdapter, TheWritersOfEachKindCanBeCalledByName) {
  Source source;
  auto const adapter = typed(source, source.controller);
  EXPECT_TRUE(adapter->zixHandleLocationSerialize());
  adapter->zixHandleReloadCauseSerializeSing(7, cause(3), false);
  // A null member writes a removal, -390, just as `true` in the last argument does for the
  // parameter below.
  adapter->zixHandleVoltageRailSerializeSing(1, nullptr);
  EXPECT_TRUE(adapter->zixHandleVoltageRailSerializeColl());
  EXPECT_TRUE(typed(source, source.diag)->zixHandleParameterSerializeSing(7, "", true));
  typed(source, source.config)->zixHandleControllerSerializeSing("ucd", source.controller);
  EXPECT_EQ(source.flushed(),
            (Records{open(controllerId, 389, piece("")), causeRecord(7, 3),
                     open(controllerId, -390, u8(1)), railRecord(1, railId),
                     open(diagId, -259, u32(7)), open(configId, 262, u64(controllerId))}));

  Zix::Ptr const rails = source.adapter(source.rail);
  EXPECT_EQ(adapter->voltageRailNboAttrLogAdapterDel(source.rail), rails);
  EXPECT_FALSE(adapter->voltageRailNboAttrLogAdapterDel(source.rail));
  EXPECT_FALSE(adapter->voltageRailNboAttrLogAdapterDel(nullptr));
  // Output and entry may be null here, since the parent's own are used. The rail is announced on
  // the parent's stream under a new id, 31, because its former adapter has been taken away.
  auto const anew = adapter->voltageRailNboAttrLogAdapterIs({}, source.rail, 1, nullptr, nullptr);
  EXPECT_EQ(anew->notifier(), source.rail);
  EXPECT_EQ(source.flushed(), Records{railRecord(1, 31)});
}

}  // namespace
