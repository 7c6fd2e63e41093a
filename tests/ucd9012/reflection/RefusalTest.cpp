/*
 * Sends requests that must fail through attributeOp() and checks the text of each failure. Many
 * requests have more than one fault, so the text that comes out shows which check runs first.
 * Constness comes before the rest; after it a single attribute looks at index, code and value, and
 * a collection at code, key and value. expectRefused() runs the tables of cases and also checks
 * that no tree, modification count or report has changed.
 */
#include <support/Reflect.h>
#include <support/Trees.h>

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace {

using namespace Hardware::Ucd9012;
using namespace Support;
using testing::AllOf;
using testing::HasSubstr;
using testing::StartsWith;
using testing::ThrowsMessage;
using enum Op::OpId;

class GenericRefusal : public testing::Test {
 protected:
  // One call and the text it must end with. A null index or value means that the argument is not
  // given. A plain string as outcome must match the whole text; the longer messages use StartsWith
  // or HasSubstr.
  struct Case {
    GenericEntity generic;
    Zix::AttributeId attribute;
    Op::OpId code;
    Generic index;
    Generic value;
    testing::Matcher<std::string> outcome;
  };

  /// Each ends as it says, changes nothing and tells nobody.
  void expectRefused(std::vector<Case> const& cases) {
    // Taken once, before the loop, so that each case is compared with the untouched trees and not
    // with what an earlier case left.
    std::string const before = describe(*trees.config) + describe(*trees.status);
    for (Case const& c : cases) {
      // The case number is the distance of c from the first element, so c has to stay a reference
      // into the vector.
      SCOPED_TRACE(testing::Message() << "case " << &c - cases.data() << ", " << c.attribute);
      auto const entity = c.generic->as<Zix::Ptr<Zix::Entity>>();
      auto const changes = entity->modificationCount();
      // The watcher must be in place before the call, or a report made during it would be missed.
      // A new one for each case keeps the reports of different cases apart.
      auto const reports = Reports::of(c.generic);
      EXPECT_THAT(
          outcomeOf([&] { c.generic->attributeOp({c.attribute, c.code}, c.index, c.value); }),
          c.outcome);
      EXPECT_EQ(entity->modificationCount(), changes);
      EXPECT_EQ(reports->take(), Texts{});
      EXPECT_EQ(describe(*trees.config) + describe(*trees.status), before);
    }
  }

  // The members below are initialised from the trees, so this one has to be declared first.
  SampleTrees const trees;
  Zix::Ptr<ControllerConfig> const filled = trees.config->controller("ucd9012");
  GenericEntity const config = reflect(trees.config);
  GenericEntity const status = reflect(trees.status);
  GenericEntity const controller = reflect(filled);
  GenericEntity const rail = reflect(filled->voltageRail(3));
  GenericEntity const diag = reflect(filled->diagCommandConfig());
  Generic const one = aNumber(1);
  Generic const name = aName("new");
};

// The fifth case has an unknown attribute and an unknown code and is still refused as const, so
// neither is looked at first. An unknown code does not always count as a change: 1000 does, while
// 127 and -128 pass the const check and fail later as not supported.
TEST_F(GenericRefusal, AConstInterfaceRefusesEveryCodeThatChangesBeforeAnyOtherCheck) {
  GenericEntity const readOnly = reflect(filled, true);
  expectRefused({
      {readOnly, 406, opSet, nullptr, aFlag(false), refusedAsConst},
      {readOnly, 262, opSet, nullptr, aFlag(false), refusedAsConst},
      {readOnly, 392, opDel, one, nullptr, refusedAsConst},
      {readOnly, 406, opSet, one, nullptr, refusedAsConst},
      {readOnly, 999, Op::OpId{1000}, nullptr, nullptr, refusedAsConst},
      {readOnly, 406, Op::OpId{127}, nullptr, nullptr, "OpNotSupported: ready"},
      {readOnly, 406, Op::OpId{-128}, nullptr, nullptr, "OpNotSupported: ready"},
  });
}

// opCount on epoch shows the order: with an index it fails for the index, without one for the
// code. A missing value is reported by the attribute's name, as in "Type: epoch", but a value of
// another type by the name of that type, as in "Type: U8". Ucd9012DiagConfig has no fwkKey, so the
// attribute that a rail answers is unknown there.
TEST_F(GenericRefusal, ASingleAttributeChecksTheIndexThenTheCodeThenTheValue) {
  expectRefused({
      {diag, 260, opGet, one, nullptr, "BadIndex: epoch"},
      {diag, 260, opCount, one, nullptr, "BadIndex: epoch"},
      {diag, 260, opCount, nullptr, nullptr, "OpNotSupported: epoch"},
      {diag, 260, opDel, nullptr, nullptr, "OpNotSupported: epoch"},
      {diag, 260, opSet, nullptr, nullptr, "Type: epoch"},
      {diag, 260, opSet, nullptr, aByte(1), "Type: U8"},
      {diag, 260, opSet, nullptr, rail, "Type: VoltageRailConfig"},
      {diag, 258, opSet, nullptr, get(controller, "operationalMode"), "Type: OperationalMode"},
      {rail, 258, opSet, nullptr, aByte(1), "OpNotSupported: id"},
      {rail, 264, opDel, nullptr, nullptr, "OpNotSupported: sensorMib"},
      {rail, 264, opSet, nullptr, reflect(trees.gpo), "Type: Gpo"},
      {rail, 264, opSet, nullptr, one, "Type: U32"},
      {controller, 397, opDel, aName("command"), nullptr, "BadIndex: diagCommandConfig"},
      {controller, 397, opContains, nullptr, nullptr, "OpNotSupported: diagCommandConfig"},
      {controller, Zix::nameAttrId, opSet, nullptr, name, "OpNotSupported: name"},
      {rail, Zix::fwkKeyAttrId, opGet, one, nullptr, "BadIndex: fwkKey"},
      {diag, Zix::fwkKeyAttrId, opGet, nullptr, nullptr, "UnknownAttr: Ucd9012DiagConfig"},
      {config, -1, opGet, nullptr, nullptr, "UnknownAttr: Config"},
  });
}

// opEqual without a key fails for the code, so the code is checked before the key. opSet on
// parameter with neither key nor value fails for the key, and with key 1 for the value. Keys are
// not converted: rail 3 exists, but a U32 of 3 is refused where a U8 is needed. Collections of
// entities refuse a key on opSet, since the name comes with the child or its arguments.
TEST_F(GenericRefusal, ACollectionChecksTheCodeThenTheKeyThenTheValue) {
  expectRefused({
      {diag, 259, opEqual, nullptr, nullptr, "OpNotSupported: parameter"},
      {diag, 259, Op::OpId{130}, one, nullptr, "OpNotSupported: parameter"},
      {diag, 259, opGet, nullptr, nullptr, "Type: zix_index"},
      {diag, 259, opSet, nullptr, nullptr, "Type: zix_index"},
      {diag, 259, opSet, name, nullptr, "Type: Name"},
      {diag, 259, opSet, one, nullptr, "Type: parameter"},
      {controller, 392, opSet, one, Zix::genericValue(PsocCause()), "Type: PsocCause"},
      {controller, 390, opDel, nullptr, nullptr, "Type: id"},
      {controller, 390, opDel, aNumber(3), nullptr, "Type: U32"},
      {controller, 398, opContains, nullptr, nullptr, "Type: name"},
      {controller, 398, opSet, name, aList({name}), "BadIndex: diagModeConfig"},
      {config, 262, opDel, nullptr, nullptr, "Type: name"},
      {config, 262, opSet, name, controller, "BadIndex: controller"},
      {config, 262, opSet, nullptr, nullptr, StartsWith("Range: null _controller parameter")},
      {status, 261, opSet, nullptr, controller, "Type: Ucd9012ControllerConfig"},
  });
}

// A child's constructor arguments come as one list in the value, with no index. They are read in
// order, and the first that is missing or of another type ends the call: a list holding just rail
// id 4 fails at the second argument, voltageRailEnvConfig. An explicit null does pass for an
// entity argument, so {4, null, diag} fails at the third. The controller already has a
// diagCommandConfig, which must survive each failed attempt to set a new one.
TEST_F(GenericRefusal, NoChildIsMadeOrReplacedUntilAllItsArgumentsAreRead) {
  // Rail 3 is in the sample tree, so a complete list with this id gets through the reading and
  // fails as a duplicate.
  Generic const byte = aByte(3);
  auto const creating = [](GenericEntity const& parent, Zix::AttributeId attribute,
                           Generic const& arguments, testing::Matcher<std::string> const& outcome) {
    return Case{parent, attribute, opSet, nullptr, arguments, outcome};
  };
  expectRefused({
      creating(controller, 397, nullptr, "Type: Zix::GenericIf::List_"),
      creating(controller, 397, name, "Type: Zix::GenericIf::List_"),
      creating(controller, 397, aList({}), "Type: name"),
      creating(controller, 397, aList({nullptr}), "Type: name"),
      creating(controller, 397, aList({aText("new")}), "Type: String8"),
      creating(controller, 397, aList({name, nullptr}), "UnknownArg: diagCommandConfig"),
      creating(controller, 399, aList({name, byte}), "Type: device"),
      creating(controller, 390, aList({aByte(4)}), "Type: voltageRailEnvConfig"),
      creating(controller, 390, aList({aByte(4), nullptr, diag}), "Type: Ucd9012DiagConfig"),
      creating(controller, 390, aList({byte, nullptr, nullptr}),
               AllOf(StartsWith("NameInUse"), HasSubstr("_voltageRailEnvConfig"))),
      creating(config, 261, aList({name, nullptr, nullptr, nullptr, nullptr}),
               "Type: customerName"),
      creating(status, 260, aList({name, name}), "UnknownArg: realPsocController"),
  });
}

// The tables above compare shortened outcomes; here the exception's type and its own message
// count. An unknown attribute is named as the caller gave it, by text or by number, and 100 is the
// number of opEqual. For a value of another type the message also has the type that was expected.
TEST_F(GenericRefusal, TheTextSaysWhatWasAskedFor) {
  using Zix::GenericIf;
  EXPECT_THAT([&] { config->attributeId("sensorMib"); },
              ThrowsMessage<GenericIf::UnknownAttrException>(HasSubstr("sensorMib")));
  EXPECT_THAT([&] { config->attributeOp({999, opGet}, nullptr, nullptr); },
              ThrowsMessage<GenericIf::UnknownAttrException>(HasSubstr("999")));
  EXPECT_THAT([&] { ask(diag, "epoch", opEqual); },
              ThrowsMessage<GenericIf::OpNotSupportedException>(HasSubstr("100")));
  EXPECT_THAT([&] { set(rail, "sensorMib", one); },
              ThrowsMessage<GenericIf::TypeException>(HasSubstr("EntityMib::Sensor")));
}

}  // namespace
