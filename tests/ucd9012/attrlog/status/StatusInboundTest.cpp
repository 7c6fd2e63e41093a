// What the status adapters make of records other than plain changes.

#include <ucd9012/attrlog/status/StatusAdapter.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "MirroredStatus.h"

namespace {

using namespace Hardware::Ucd9012;
using namespace Support;
using testing::HasSubstr;
using testing::ThrowsMessage;
using Tree = MirroredStatus;

constexpr std::uint64_t root = Tree::rootId;
constexpr std::uint64_t controller = Tree::controllerId;
constexpr std::uint64_t command = Tree::commandId;

/// The head of a wrapped child record whose child's id follows its name directly.
std::string listOf(std::initializer_list<std::int32_t> ids) {
  // The length counts itself, the zero behind it and four bytes for each id: three ids give 16.
  std::string head = u16(static_cast<std::uint16_t>(4 + 4 * ids.size())) + u16(0);
  for (std::int32_t const id : ids) head += u32(static_cast<std::uint32_t>(id));
  return head;
}

TEST(StatusInbound, WrappedRecordsMarkersAndSyncModesReachTheRightAttribute) {
  std::string const announcement = u32(0) + str("d") + u64(Tree::newId);
  Record const resynchronising = sized(root, 135, u32(2));
  Record const synchronised = sized(root, 135, u32(1));
  // In the wrapped announcements the receiver takes the first id that is a child attribute of its
  // own. Of 397, 259 and 260 the root takes 259; of 258, 397 and 386 the controller takes 397,
  // since its 258 is an inherited value.
  struct {
    char const* name;
    Records records;
    // Does to the source directly what the records should do to the replica, so both trees must
    // end up equal. An empty effect means that the records change nothing.
    void (*effect)(Tree&);
    unsigned skipped = 0;
  } const cases[] = {
      {"the root passes over another type's id",
       {open(root, 144, listOf({397, 259, 260}) + announcement)},
       [](Tree& t) { t.status->realUcd9032ControllerIs("d"); }},
      {"a controller passes over its inherited ids",
       {open(controller, 144, listOf({258, 397, 386}) + announcement)},
       [](Tree& t) { t.controller->diagModeStatusIs("d"); }},
      {"a wrapped deletion",
       {open(controller, -144, listOf({-386}))},
       [](Tree& t) { t.controller->diagCommandStatusDel(); }},
      {"a reference is no child", {open(root, -144, listOf({-261}) + str("c"))}, [](Tree&) {}, 1},
      {"a diagnostic has no children", {open(command, 144, "?")}, [](Tree&) {}, 1},
      {"a value cannot be deleted",
       {sized(controller, -259, ""), sized(controller, -388, "")},
       [](Tree&) {},
       2},
      {"a sweep of the references leaves their targets",
       {beginMarker(root, 261), endMarker(root, 261)},
       [](Tree& t) { t.status->controllerDel("c"); }},
      {"a sweep of one kind leaves the others",
       {beginMarker(root, 259), endMarker(root, 259)},
       [](Tree&) {}},
      {"the root's sync mode sweeps all its collections",
       {resynchronising, synchronised},
       [](Tree& t) {
         // Nothing was announced between the two modes, so both the reference and the controller
         // itself are swept. The next case repeats the two in between and keeps them.
         t.status->controllerDel("c");
         t.status->realUcd9012ControllerDel("c");
       }},
      {"but not what has come again",
       {resynchronising, child(root, 258, str("c") + u64(controller)),
        open(root, 261, u64(controller)), synchronised},
       [](Tree&) {}},
      {"a controller's sync mode sweeps the modes and keeps the command",
       {sized(controller, 135, u32(2)), sized(controller, 135, u32(1))},
       [](Tree& t) { t.controller->diagModeStatusDel("mode"); }},
  };
  for (auto const& [name, records, effect, skipped] : cases) {
    SCOPED_TRACE(name);
    Tree tree;
    effect(tree);
    tree.link.b.receive(encode(records));
    EXPECT_EQ(describe(*tree.replica), describe(*tree.status));
    EXPECT_EQ(tree.link.b.skippedRecords(), skipped);
    // What `link.b` has applied must not count as a change of its own to send back.
    EXPECT_FALSE(tree.link.b.owes());
  }
}

TEST(StatusInbound, TheFirstNumberBeyondEachEnumerationIsCountedAndApplied) {
  Tree tree;
  // Each number is one past the last known value of its attribute, such as 4 for the controller's
  // 258. It raises the counter and is stored as it came, so readers of these fields can meet a
  // value that has no enumerator.
  tree.link.b.receive(encode({open(controller, 258, u32(4)), open(controller, 387, u32(2)),
                              open(controller, 395, u32(3)), open(command, 258, u32(2))}));
  auto const replica = tree.replica->controller("c");
  EXPECT_EQ(tree.link.b.unknownEnums(), 4U);
  EXPECT_EQ(unsigned{replica->controllerState()}, 4U);
  EXPECT_EQ(static_cast<unsigned>(replica->operationalMode()), 2U);
  EXPECT_EQ(static_cast<unsigned>(replica->reloadDueToKernelPanic()), 3U);
  EXPECT_EQ(static_cast<unsigned>(replica->diagCommandStatus()->result()), 2U);
}

TEST(StatusInbound, AReferenceMustNameAController) {
  struct {
    // Id 11 is known but belongs to a diagnostic, 0 resolves to a null entity that the setter
    // refuses, and 99 was not announced. All three surface as a StreamException and leave the
    // replica as it was.
    std::uint64_t target;
    char const* reason;
  } const cases[] = {{command, "Entity is the wrong type"},
                     {0, "null _controller parameter"},
                     {99, "entity id 99 is not known"}};
  for (auto const& each : cases) {
    Tree tree;
    EXPECT_THAT([&] { tree.link.b.receive(encode({open(root, 261, u64(each.target))})); },
                ThrowsMessage<Zix::StreamException>(HasSubstr(each.reason)));
    EXPECT_EQ(describe(*tree.replica), describe(*tree.status));
  }
}

TEST(StatusInbound, AMemberThatIsAnnouncedAgainLosesItsDeletionMark) {
  Tree tree;
  auto const member = tree.replica->controller("c");
  auto const single = member->diagCommandStatus();
  // The marks are set by hand, as a sweep in progress would leave them. Announcing the
  // collection's member again clears its mark, while the single child keeps its own; the sync mode
  // case above does not sweep that child either.
  member->zixMarkedForDeletionIs(true);
  single->zixMarkedForDeletionIs(true);
  tree.link.b.receive(encode({child(root, 258, str("c") + u64(controller)),
                              child(controller, 386, str("command") + u64(command))}));
  EXPECT_FALSE(member->zixMarkedForDeletion());
  EXPECT_TRUE(single->zixMarkedForDeletion());
}

/// Hands the source's adapter `question` with an input of its own.
void ask(Tree& tree, Record const& question) {
  Zix::NboAttrLog::Demuxer* const stream = tree.link.a.out()->reverseLog()->demuxer();
  // An input other than the stream's own is what turns the record into a question: the adapter
  // answers on `link.a` and does not apply it.
  auto const in = Zix::make<Zix::NboAttrLog::In>();
  in->demuxerIs(stream);
  in->bytesIs(std::as_bytes(std::span(question.payload)));
  stream->reactor(Zix::EntityId{question.entityId})
      ->handleAttrDeserialization(question.attributeId, {},
                                  static_cast<std::uint32_t>(question.payload.size()), in);
}

TEST(StatusInbound, ARecordWithAnInputOfItsOwnIsAnsweredAndNotApplied) {
  // The answer states what the source holds. A proposed value comes back as the current one,
  // deleting the command brings its announcement again, and adding the unknown PSoC "d" is
  // answered with its deletion, -260.
  struct {
    Record question;
    Record answer;
  } const cases[] = {
      {open(controller, 258, u32(2)), open(controller, 258, u32(0))},
      {open(controller, 259, piece("new")), open(controller, 259, piece(""))},
      {sized(controller, -386, ""), child(controller, 386, str("command") + u64(command))},
      {open(command, 259, piece("new")), open(command, 259, piece(""))},
      {child(root, 260, str("d") + u64(5)), open(root, -260, str("d"))},
      {open(root, 261, u64(controller)), open(root, 261, u64(controller))},
      {open(root, -261, str("c")), open(root, 261, u64(controller))},
  };
  for (auto const& [question, answer] : cases) {
    SCOPED_TRACE(question);
    Tree tree;
    ask(tree, question);
    EXPECT_EQ(decode(takeOutput(tree.link.a)), Records{answer});
    EXPECT_EQ(describe(*tree.status), describe(*tree.replica));
  }

  Tree tree;
  // Called directly, the adapter lets the RangeException through as it is; by way of `receive` the
  // same message arrives as a StreamException.
  EXPECT_THAT([&] { ask(tree, open(root, 261, u64(0))); },
              ThrowsMessage<Zix::RangeException>(HasSubstr("null _controller parameter")));
}

}  // namespace
