// Records that are refused, skipped or unwrapped.

#include <support/ConfigEnds.h>
#include <support/Trees.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace Support;
using namespace Support::ConfigEnds;
using testing::HasSubstr;

/// `behind` is what follows the list of candidates.
Record wrapped(std::uint64_t entity, std::int32_t attribute, std::uint16_t idListEnd,
               std::uint16_t entityIdOffset, std::vector<std::int32_t> const& candidates,
               std::string const& behind) {
  // The header is two 16-bit numbers, followed by four bytes for each candidate, so a true
  // idListEnd is 4 + 4 * n: 8 for one candidate, 16 for three. The arguments are written
  // unchecked, which lets tests pass false offsets. An entityIdOffset of 0 means that the id
  // directly follows the child's arguments.
  std::string payload = u16(idListEnd) + u16(entityIdOffset);
  for (std::int32_t const id : candidates) payload += u32(static_cast<std::uint32_t>(id));
  return open(entity, attribute, payload + behind);
}

TEST(ConfigInbound, ARefusedRecordSaysWhyAndChangesNothing) {
  // Takes 4 + 3 + 8 = 15 bytes, so the wrapped payloads below have 23. A list end of 24 is
  // therefore outside, 6 cuts the candidate in half, and 0 lies before the header's end. The
  // child's id is at 15, so an offset of 14 starts inside the text.
  std::string const modeM = u32(0) + str("m") + u64(31);
  // The first block has well-formed records with a bad value: an id of another type, a null
  // parent, a number out of range. For the bus, 0x7f is the highest id accepted and 0x80 the first
  // refused. The second block has a byte too many, or a 32-bit id where 64 bits are due. The third
  // has wrong offsets in wrapped records.
  for (auto const& [record, reason] : std::vector<std::pair<Record, char const*>>{
           {open(controllerId, 400, u64(sensorId)), "Entity is the wrong type"},
           {open(railId, 264, u64(gpoId)), "Entity is the wrong type"},
           {open(configId, 262, u64(railId)), "Entity is the wrong type"},
           {child(controllerId, 390, u8(1) + u64(0) + u64(gpoId) + u64(31)),
            "Entity is the wrong type"},
           {open(configId, 262, u64(0)), "null _controller parameter"},
           {open(controllerId, 392, u32(1) + u32(22) + u32(0) + u32(0) + u8(0)),
            "22 is not a number of ReloadCauses, in UcdCause::reloadCauseKey"},
           {open(controllerId, 392, u32(1) + u32(0) + u32(3) + u32(0) + u8(0)), "CauseType"},
           {child(configId, 258, busArguments(0x80, 0xff) + u64(31)),
            "PelixAccelId::value > 0x7f not allowed"},
           {child(configId, 258, busArguments(0x7f, 0x80) + u64(31)),
            "SmbusId::value > 0x7f not allowed"},
           {open(controllerId, 135, u32(3)), "3 is not a sync mode"},

           {open(controllerId, 406, u8(1) + u8(0)), "too long"},
           {open(controllerId, -390, u8(1) + u8(0)), "too long"},
           {open(controllerId, -397, u8(0)), "too long"},
           {child(controllerId, 397, str("next") + u64(31) + u8(0)), "too long"},
           {child(controllerId, 397, str("next") + u32(31)), "too short"},

           {wrapped(controllerId, 144, 0, 0, {398}, modeM), "idListEnd"},
           {wrapped(controllerId, 144, 6, 0, {398}, modeM), "idListEnd"},
           {wrapped(controllerId, 144, 24, 0, {398}, modeM), "idListEnd"},
           {wrapped(controllerId, 144, 8, 14, {398}, modeM), "entityIdOffset"},
           {wrapped(controllerId, 144, 8, 24, {398}, modeM), "entityIdOffset"},
           {wrapped(controllerId, -144, 8, 4, {-398}, str("mode")), "entityIdOffset"},
       }) {
    SCOPED_TRACE(record);
    // A new replica for each row, so that no refusal can influence the next.
    Replica replica;
    std::string const before = describe(*replica.config);
    EXPECT_THAT(replica.refusalOf({record}), HasSubstr(reason));
    EXPECT_EQ(describe(*replica.config), before);
    // The refused causes contain unknown numbers too, but only applied ones may count.
    EXPECT_EQ(replica.endpoint.unknownEnums(), 0U);
    // A flag left set by a refusal would have every later record for this entity refused as
    // arriving during another.
    EXPECT_FALSE(replica.flags(replica.controller).any(Flags::applyingInbound));
  }
}

TEST(ConfigInbound, ARecordThatTheTypeHasNoUseForIsSkippedAndCounted) {
  // Unknown ids, removals of attributes that cannot be removed, and wrapped records without a
  // candidate that holds children. INT32_MIN is the edge case among the negative ids, since it has
  // no positive counterpart and negating it would overflow.
  Records const records{
      sized(controllerId, -401, ""),
      open(controllerId, -400, ""),
      open(controllerId, -389, ""),
      open(controllerId, 136, ""),
      open(controllerId, 408, u8(1)),
      open(controllerId, INT32_MIN, ""),
      open(railId, 258, u8(2)),
      beginMarker(controllerId, 408),
      wrapped(controllerId, 144, 12, 0, {500, 392}, u32(0)),
      wrapped(configId, -144, 8, 0, {-262}, str("ucd")),
      open(railId, 144, ""),
      open(diagId, -144, ""),
  };
  Replica replica;
  std::string const before = describe(*replica.config);
  replica.receive(records);
  // All twelve go in with one call, so a skipped record must not stop those behind it.
  EXPECT_EQ(replica.endpoint.skippedRecords(), records.size());
  EXPECT_EQ(describe(*replica.config), before);
}

TEST(ConfigInbound, AnUnknownNumberOfAScalarEnumerationIsCountedAndApplied) {
  Replica replica;
  // Unlike the unknown cause number 22, which is refused above, these numbers are kept as they
  // came, also when they arrive among a child's arguments, like the address size 9.
  replica.receive({open(controllerId, 263, u32(3)), open(controllerId, 396, u32(2)),
                   open(diagId, 258, u32(0xffffffff)),
                   child(configId, 258, busArguments(4, 5, 9) + u64(31))});
  EXPECT_EQ(replica.endpoint.unknownEnums(), 4U);

  // An answered record counts on the adapter's stream, wherever its input comes from.
  std::string const payload = u32(7);
  auto const in = Zix::make<Zix::NboAttrLog::In>();
  in->bytesIs(std::as_bytes(std::span(payload)));
  // Hands the number 7 to the adapter from a separate input, past the endpoint's own stream, and
  // the endpoint's count still has to rise from 4 to 5.
  replica.adapter(replica.controller)->handleAttrDeserialization(396, {}, 4, in);
  EXPECT_EQ(replica.endpoint.unknownEnums(), 5U);
  EXPECT_EQ(replica.controller->controllerState(), 3U);
  // Still the 2 from the stream: the 7 was counted but did not replace it.
  EXPECT_EQ(replica.controller->operationalMode(), 2U);
  EXPECT_EQ(replica.diag->command(), 0xffffffffU);
  EXPECT_EQ(replica.config->quilDesc("bus")->addrSize(), 9U);
}

TEST(ConfigInbound, AWrappedRecordActsAsThatOfItsFirstCandidateThatHoldsChildren) {
  // Each wrapped record is paired with the plain one that must have the same effect. In the first
  // row 500 is unknown and 390 is taken, although 398 would hold children too. Positive records
  // carry four more bytes behind the list, whose value does not matter, as 77 shows. In the second
  // row the id is at 8 + 4 + 3 + 3 = 18, so the offset skips the padding.
  for (auto const& [record, plain] : std::vector<std::pair<Record, Record>>{
           {wrapped(controllerId, 144, 16, 0, {500, 390, 398}, u32(77) + railRecord(2, 31).payload),
            railRecord(2, 31)},
           {wrapped(controllerId, 144, 8, 18, {398}, u32(0) + str("m") + "pad" + u64(31)),
            child(controllerId, 398, str("m") + u64(31))},
           {wrapped(modeId, 144, 8, 15, {259}, u32(0) + str("d") + u64(31)),
            child(modeId, 259, str("d") + u64(31))},
           {wrapped(configId, 144, 12, 0, {262, 261}, u32(0) + controllerArguments("p") + u64(31)),
            child(configId, 261, controllerArguments("p") + u64(31))},
           {wrapped(controllerId, -144, 8, 0, {-398}, str("mode")),
            open(controllerId, -398, str("mode"))},
           {wrapped(controllerId, -144, 8, 0, {-397}, ""), sized(controllerId, -397, "")},
       }) {
    SCOPED_TRACE(record);
    Replica replica;
    Replica model;
    replica.receive({record});
    model.receive({plain});
    EXPECT_EQ(describe(*replica.config), describe(*model.config));

    // The new child, if there is one, has the id that the record gave it.
    replica.receive({abortMarker(31, 259)});
    model.receive({abortMarker(31, 259)});
    EXPECT_EQ(replica.endpoint.skippedRecords(), model.endpoint.skippedRecords());
  }
}

TEST(ConfigInbound, NothingThatAReadOnlyPeerSendsChangesTheTree) {
  // Covers scalars, texts, children, removals, markers and sync modes, because each kind must be
  // stopped before it takes effect.
  for (Records const& records : std::vector<Records>{
           {sized(controllerId, 401, u8(0))},
           {open(controllerId, 389, piece("x"))},
           {railRecord(2, 5)},
           {open(controllerId, -390, u8(1))},
           {wrapped(controllerId, -144, 8, 0, {-397}, "")},
           {beginMarker(controllerId, 390), endMarker(controllerId, 390)},
           {open(controllerId, 135, u32(2)), open(controllerId, 135, u32(1))},
       }) {
    SCOPED_TRACE(records.front());
    Source source({.peerName = "viewer"}, Access::readOnly);
    std::string const before = describe(*source.config);
    EXPECT_EQ(
        source.refusalOf(records),
        "write-update from readonly proxy: config/realUcd9012Controller/ucd peerName: viewer");
    EXPECT_EQ(describe(*source.config), before);
    // The begin marker for 390 is the row that could mark the present rail as stale, so the
    // refusal has to come before any marking.
    EXPECT_FALSE(source.flags(source.rail).any(Flags::staleChild));
  }
}

TEST(ConfigInbound, AReadOnlyPeerMayOfferATreeOfTheSameNameButGetsNoHoldOnOurs) {
  Source source({}, Access::readOnly);
  std::string const before = describe(*source.config);
  // Builds a complete tree under the peer's own id 5, with a bus as entity 9. It shares only the
  // name with the tree at this end.
  source.receive({orphan({"Hardware::Ucd9012::Config"}, str("config"), 5), offer(5, false),
                  beginMarker(5, 259), endMarker(5, 259), child(5, 258, busArguments() + u64(9)),
                  complete(5)});
  // The offered tree can be taken and has its bus, while the comparison at the end shows that ours
  // is unchanged.
  EXPECT_TRUE(source.endpoint.take<Config>("config")->quilDesc("bus"));

  EXPECT_THAT(
      source.refusalOf({child(5, 259, controllerArguments("ucd", "Main") + u64(controllerId))}),
      HasSubstr("bound to another entity"));
  EXPECT_EQ(describe(*source.config), before);
}

TEST(ConfigInbound, ARecordIsRefusedWhileAnotherIsBeingApplied) {
  Replica replica;
  Zix::Ptr const adapter = replica.adapter(replica.controller);
  // Set by hand to imitate a record that arrives while another is being applied.
  adapter->zix_bitSet().set(Flags::applyingInbound);
  EXPECT_EQ(replica.refusalOf({sized(controllerId, 406, u8(1))}),
            "entity reactor is already active");
  EXPECT_FALSE(replica.controller->ready());
  // The refused record did not set the flag and so must not clear it, as the outer application
  // still relies on it.
  EXPECT_TRUE(adapter->zix_bitSet().any(Flags::applyingInbound));
}

TEST(ConfigInbound, TextsReferencesChildrenAndSyncModesSetTheModeOfTheChannel) {
  using Zix::MsgChannel::Mode;
  Replica replica;
  // The entry is reached through the config's adapter, yet records for the controller, diag and
  // rail all show in it.
  auto* const entry = replica.adapter(replica.config)->constrainerEntry();
  // Plain scalars, causes and removals leave the mode alone. A reference counts as receiving even
  // when it is null, and a sync mode record of 0 makes the channel synchronised.
  for (auto const& [record, mode] : std::vector<std::pair<Record, Mode>>{
           {sized(controllerId, 406, u8(1)), Mode::idle},
           {causeRecord(1, 1), Mode::idle},
           {open(controllerId, -398, str("mode")), Mode::idle},
           {open(controllerId, 389, piece("x")), Mode::receiving},
           {open(diagId, 259, u32(1) + piece("x")), Mode::receiving},
           {open(railId, 264, u64(0)), Mode::receiving},
           {railRecord(2, 31), Mode::receiving},
           {open(railId, 135, u32(0)), Mode::synchronised},
       }) {
    // The replica is reused, so without this reset a row that expects idle could see the mode of
    // the row before.
    entry->modeIs(Mode::idle);
    replica.receive({record});
    EXPECT_EQ(entry->mode(), mode) << record;
  }
}

}  // namespace
