// Texts in pieces, on their way out and on their way in.

#include <support/ConfigEnds.h>
#include <support/Trees.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace Support;
using namespace Support::ConfigEnds;
using testing::HasSubstr;

/// What a record of 32768 bytes carries of a text, and of a keyed one.
constexpr std::size_t fullPiece = 32736;
// Four bytes less than a plain piece, because a member's key, a u32, goes ahead of the piece in
// the same record.
constexpr std::size_t fullKeyedPiece = 32732;

/// No two pieces of it are alike.
std::string textOf(std::size_t size, unsigned seed = 0) {
  std::string text(size, '\0');
  for (char& byte : text) byte = static_cast<char>(seed++ % 251);
  return text;
}

// Spells out the records expected for one text: the key, then the offset, the size of the whole
// text and the bytes. 40000 bytes in pieces of 32736 give offset 0 with 32736 bytes and offset
// 32736 with the last 7264. An empty text still gives one record, and one of exactly two pieces
// has no empty record behind them.
Records piecesOf(std::uint64_t entity, std::int32_t attribute, std::string const& key,
                 std::string const& text, std::size_t pieceSize) {
  Records records;
  std::size_t offset = 0;
  do {
    records.push_back(
        open(entity, attribute,
             key + piece(static_cast<std::uint32_t>(offset),
                         static_cast<std::uint32_t>(text.size()), text.substr(offset, pieceSize))));
    offset += pieceSize;
  } while (offset < text.size());
  return records;
}
Records textPieces(std::int32_t attribute, std::string const& text) {
  return piecesOf(controllerId, attribute, "", text, fullPiece);
}
Records parameterPieces(unsigned key, std::string const& text,
                        std::size_t pieceSize = fullKeyedPiece) {
  return piecesOf(diagId, 259, u32(key), text, pieceSize);
}

struct ConfigTextOut : testing::TestWithParam<FlowControl> {
  Source source{{.flowControl = GetParam()}};
  // Longer than one full piece and shorter than two, keyed or not. Once `written()` has taken the
  // first piece, exactly one is still owed, which makes the text half sent.
  std::string const longText = textOf(40000);
};
INSTANTIATE_TEST_SUITE_P(AnyFlowControl, ConfigTextOut, testing::ValuesIn(flowControls));

TEST_P(ConfigTextOut, TheFirstPieceGoesAtOnceAndTheRestWithTheFlush) {
  // `written()` has to come first: it takes what went out without a flush, and `flushed()` then
  // returns the rest. For a text of a single piece the second list is empty.
  auto const expectSent = [&](Records const& pieces) {
    EXPECT_EQ(source.written(), Records{pieces.front()});
    EXPECT_EQ(source.flushed(), Records(pieces.begin() + 1, pieces.end()));
  };
  // The sizes sit on both sides of each limit. 32732 bytes fit one record either way, 32733 split
  // only the keyed text, 32737 split both, and 20 * 32736 + 1 leaves a 21st plain piece of one
  // byte.
  for (std::size_t const size : {fullKeyedPiece, fullKeyedPiece + 1, fullPiece, fullPiece + 1,
                                 2 * fullPiece, 20 * fullPiece + 1}) {
    SCOPED_TRACE(size);
    std::string const text = textOf(size);
    source.controller->descriptionIs(text);
    expectSent(textPieces(405, text));
    source.diag->parameterIs(7, text);
    expectSent(parameterPieces(7, text));
  }
}

TEST_P(ConfigTextOut, OutsideAFlushATextNeedsRoomToSpare) {
  struct Case {
    std::size_t needed;
    void (*change)(End&, unsigned round);
  };
  // With exactly `needed` bytes free the record goes out at once; with one byte less it waits for
  // the flush. The order of the cases matters, since the third deletes the members 0 and 1 that
  // the second has set.
  for (auto const& [needed, change] : std::vector<Case>{
           {49152, [](End& e, unsigned round) { e.controller->locationIs(std::to_string(round)); }},
           {49152, [](End& e, unsigned round) { e.diag->parameterIs(round, "x"); }},
           {49185, [](End& e, unsigned round) { e.diag->parameterDel(round); }},
       }) {
    for (unsigned const missing : {0U, 1U}) {
      source.leaveRoom(needed - missing);
      change(source, missing);
      EXPECT_EQ(source.written().size(), 1 - missing) << needed;
      EXPECT_EQ(source.flushed().size(), missing) << needed;
    }
  }
}

TEST_P(ConfigTextOut, AHalfSentTextThatChangesIsAbortedAndTheNewestValueFollows) {
  source.controller->locationIs(longText);
  source.written();
  source.controller->locationIs("newer");
  source.controller->locationIs("newest");
  // The peer already holds the first piece, so the marker must precede the new value. "newer" is
  // replaced before the flush and leaves no record.
  EXPECT_EQ(source.flushed(), Records{abortMarker(controllerId, 389)} + textPieces(389, "newest"));

  source.diag->parameterIs(7, longText);
  source.written();
  source.diag->parameterIs(7, "newest");
  EXPECT_EQ(source.flushed(), Records{abortMarker(diagId, 259)} + parameterPieces(7, "newest"));

  source.diag->parameterIs(7, longText);
  source.written();
  source.diag->parameterDel(7);
  EXPECT_EQ(source.flushed(), (Records{abortMarker(diagId, 259), open(diagId, -259, u32(7))}));
}

TEST_P(ConfigTextOut, AHalfSentTextIsFinishedUnderItsOwnIdBeforeAnotherStarts) {
  std::string const second = textOf(40000, 1);
  source.controller->descriptionIs(longText);
  source.controller->locationIs(second);
  source.controller->modelNameIs("short");
  // 405 comes first although 389 and 404 are lower, because it was begun first. A piece of 389 in
  // between would displace the half text at the peer, which would then refuse the rest of 405.
  EXPECT_EQ(source.flushed(),
            textPieces(405, longText) + textPieces(389, second) + textPieces(404, "short"));

  source.diag->parameterIs(7, longText);
  source.diag->parameterIs(2, second);
  EXPECT_EQ(source.flushed(), parameterPieces(7, longText) + parameterPieces(2, second));
}

TEST_P(ConfigTextOut, SendingEverythingAgainAbortsAHalfSentText) {
  source.controller->locationIs(longText);
  source.written();
  // The text has not changed, yet it starts over at offset 0, so the piece already delivered has
  // to be aborted.
  source.adapter(source.controller)->doThis();
  EXPECT_EQ(only(389, source.flushed()),
            Records{abortMarker(controllerId, 389)} + textPieces(389, longText));
}

TEST_P(ConfigTextOut, AResyncSendsEachMemberOnceAndEndsOnlyAfterTheLastPiece) {
  Source tight({.flowControl = GetParam(), .limits = {.outputBufferSize = 128}});
  std::string const text = textOf(100);
  tight.diag->parameterIs(1, text);
  tight.diag->parameterIs(2, "");
  tight.diag->parameterIs(3, text);
  tight.adapter(tight.diag)->doThis();
  // 100 bytes go as 28, 28, 28 and 16, and the empty member still takes one record. The end marker
  // sweeps what has not come again, so it has to wait for the last piece of member 3.
  EXPECT_EQ(only(259, tight.flushed()), Records{beginMarker(diagId, 259)} +
                                            parameterPieces(1, text, 28) + parameterPieces(2, "") +
                                            parameterPieces(3, text, 28) +
                                            Records{endMarker(diagId, 259)});
}

TEST_P(ConfigTextOut, MembersChangedAtAnyMomentOfAResyncArriveAndAreNeverSweptMeanwhile) {
  // Each value of `turns` lets the resync run for that many flushes before the members change, so
  // that the change meets it at a different point.
  for (unsigned turns = 0; turns < 16; ++turns) {
    Source tight({.flowControl = GetParam(), .limits = {.outputBufferSize = 128}});
    Replica replica;
    for (unsigned key = 1; key <= 3; ++key) tight.diag->parameterIs(key, textOf(100, key));
    replica.receive(tight.flushed());

    tight.adapter(tight.diag)->doThis();
    for (unsigned turn = 0; turn < turns; ++turn) {
      tight.endpoint.flush();
      replica.receive(tight.written());
    }
    tight.diag->parameterIs(1, textOf(100, 7));
    tight.diag->parameterDel(2);
    tight.diag->parameterIs(3, textOf(100, 9));
    // Records are delivered one by one to catch a gap that a later record would close. Members 1
    // and 3 must hold a text throughout, the old one until the new one is complete.
    for (Record const& record : tight.flushed()) {
      replica.receive({record});
      ASSERT_FALSE(replica.diag->parameter(1).empty()) << turns;
      ASSERT_FALSE(replica.diag->parameter(3).empty()) << turns;
    }
    EXPECT_EQ(describe(*replica.config), describe(*tight.config)) << turns;
    EXPECT_FALSE(tight.endpoint.waits());
  }
}

Record location(std::uint32_t offset, std::string const& bytes) {
  return open(controllerId, 389, piece(offset, 6, bytes));
}
Record parameter(unsigned key, std::uint32_t offset, std::string const& bytes) {
  return open(diagId, 259, u32(key) + piece(offset, 6, bytes));
}

TEST(ConfigTextIn, TheEntityChangesOnceWithTheLastPiece) {
  Replica replica;
  auto const listener = Zix::make<Listener>(replica.controller);
  // Four of six bytes have come for the location and three for the parameter, and neither shows
  // yet. The two may interleave because each entity joins its own text.
  replica.receive({location(0, "ab"), parameter(7, 0, "ABC"), location(2, "cd")});
  EXPECT_EQ(replica.controller->location(), "");
  EXPECT_TRUE(replica.diag->parameterMap().empty());

  // A text that comes in one piece disturbs none that is being joined.
  replica.receive({open(controllerId, 404, piece("whole")), parameter(9, 0, "123456"),
                   location(4, "ef"), parameter(7, 3, "DEF")});
  EXPECT_EQ(replica.controller->location(), "abcdef");
  EXPECT_EQ(replica.controller->modelName(), "whole");
  EXPECT_EQ(replica.diag->parameter(7), "ABCDEF");
  EXPECT_EQ(replica.diag->parameter(9), "123456");
  EXPECT_THAT(listener->heard, testing::ElementsAre("location"));
}

TEST(ConfigTextIn, PiecesOfDifferentTextsAreNeverJoined) {
  Record const descriptionsEnd = open(controllerId, 405, piece(3, 6, "DEF"));
  // The last record of each list is the one refused. An entity joins one text at a time, so the
  // start of 405 displaces the half of 389. Otherwise the attribute, the key, the total size (5
  // against 6) and the offset (3 after two bytes) have to match. An abort, the end marker of 389
  // itself or a complete empty text also discards what was there.
  for (Records const& records : std::vector<Records>{
           {location(0, "abc"), descriptionsEnd},
           {location(0, "abc"), open(controllerId, 405, piece(0, 6, "ABC")), location(3, "def")},
           {location(0, "abc"), open(controllerId, 389, piece(3, 5, "de"))},
           {location(0, "ab"), location(3, "def")},
           {location(0, "abc"), abortMarker(controllerId, 389), location(3, "def")},
           {location(0, "abc"), endMarker(controllerId, 389), location(3, "def")},
           {location(0, "abc"), open(controllerId, 389, piece("")), location(3, "def")},
           {parameter(7, 0, "abc"), parameter(8, 3, "def")},
           {parameter(7, 0, "abc"), abortMarker(diagId, 259), parameter(7, 3, "def")},
       }) {
    SCOPED_TRACE(testing::PrintToString(records));
    Replica replica;
    std::string const before = describe(*replica.config);
    EXPECT_THAT(replica.refusalOf(records), HasSubstr("continues no text"));
    EXPECT_EQ(describe(*replica.config), before);
  }
}

TEST(ConfigTextIn, ARecordWithoutAPieceIsTheEmptyTextUnlessOneIsHalfThere) {
  Replica replica;
  Records const empty{open(controllerId, 389, ""), open(diagId, 259, u32(7))};
  // The empty records carry no offset or size, unlike `piece("")`, which ends a half-joined text.
  // In the middle of one they are passed over and the joining goes on.
  replica.receive(Records{location(0, "abc"), parameter(7, 0, "ABC")} + empty +
                  Records{location(3, "def"), parameter(7, 3, "DEF")});
  EXPECT_EQ(replica.controller->location() + replica.diag->parameter(7), "abcdefABCDEF");
  replica.receive(empty);
  EXPECT_EQ(replica.controller->location() + replica.diag->parameter(7), "");
}

TEST(ConfigTextIn, MarkersThatConcernSomethingElseLeaveThePieces) {
  Replica replica;
  // The first two markers name 405 and 392 while 389 is being joined. The end marker of 259 does
  // name the joined attribute, but the end of a collection's sweep leaves a member's pieces alone.
  replica.receive({location(0, "abc"), abortMarker(controllerId, 405), endMarker(controllerId, 392),
                   location(3, "def"), parameter(7, 0, "ABC"), endMarker(diagId, 259),
                   parameter(7, 3, "DEF")});
  EXPECT_EQ(replica.controller->location(), "abcdef");
  EXPECT_EQ(replica.diag->parameter(7), "ABCDEF");
}

TEST(ConfigTextIn, ATextThatThePeerIsAboutToOverwriteIsNotSent) {
  Replica replica;
  replica.receive({location(0, "abc")});
  // The rest of the peer's location is still to come and will replace this value, so it is held
  // back; the model name has nothing pending and goes out.
  replica.controller->locationIs("ours");
  replica.controller->modelNameIs("ours");
  EXPECT_EQ(replica.flushed(), textPieces(404, "ours"));
}

}  // namespace
