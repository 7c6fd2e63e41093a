/*
 * Tests the generic handles of value types, with UcdCause as the sample, and of enumerations, with
 * OperationalMode. Handles are made from a C++ value, a pointer, text or a list of fields, and are
 * then read, compared, cloned and sent operations that they must refuse. A value compares itself
 * through attribute 0 and has its fields from id 2 on, while an enumeration has the single
 * attribute "value" with id 1.
 */
#include <facets/reflection/ValueIf.h>
#include <support/Reflect.h>
#include <ucd9012/Ucd9012.h>
#include <ucd9012/model/Schema.h>

#include <gmock/gmock.h>

namespace {

using namespace Hardware::Ucd9012;
using namespace Support;
using testing::StartsWith;

constexpr char const* causeType = "Hardware::Ucd9012::UcdCause";
constexpr char const* modeType = "Hardware::Ucd9012::OperationalMode";
// The pointer type selects the genericIf() that reads a value through a pointer, where null means
// that no value is given.
void const* const noValue = nullptr;
// Each field differs from its zero value, so a field that gets lost on the way changes the result.
UcdCause const cause{powerLoss, gpio, 5, true};

// Attribute 0 stands for the value itself. The operand goes in as the index, and the value
// argument stays null.
Generic equal(Generic const& value, Generic const& operand) {
  return value->attributeOp({0, Op::opEqual}, operand, nullptr);
}

TEST(ValueIf, ComparesItselfWithTheIndex) {
  Generic const value = Zix::genericValue(cause);
  EXPECT_TRUE(equal(value, Zix::genericValue(cause))->as<bool>());
  EXPECT_FALSE(equal(value, Zix::genericValue(UcdCause(powerLoss, gpio, 5, false)))->as<bool>());
  EXPECT_EQ(outcomeOf([&] { equal(value, nullptr); }), "Type: zixOpArg");
  EXPECT_EQ(outcomeOf([&] { equal(value, Zix::genericValue(PsocCause())); }), "Type: PsocCause");
}

TEST(ValueIf, FieldsCanOnlyBeRead) {
  Generic const value = Zix::genericValue(cause);
  // Each call carries a number that would fit the U32 field id, so a refusal of opSet cannot come
  // from the value's type.
  auto const outcome = [](Generic const& of, Op const& op, Generic const& index = nullptr) {
    return outcomeOf([&] { of->attributeOp(op, index, aNumber(9)); });
  };
  EXPECT_EQ(outcome(value, {4, Op::opSet}), "OpNotSupported: id");
  EXPECT_EQ(outcome(value, {4, Op::opEqual}), "OpNotSupported: id");
  // With an index given, the index is refused before the code is looked at.
  EXPECT_EQ(outcome(value, {4, Op::opCount}, aNumber(1)), "BadIndex: id");
  EXPECT_EQ(outcome(Zix::genericValue(cause, true), {4, Op::opSet}), refusedAsConst);
  // The fields have the ids 2 to 5. These are the two ids below them and the one above; 0 answers
  // opEqual but not opGet.
  for (Zix::AttributeId const id : {0, 1, 6}) {
    EXPECT_EQ(outcome(value, {id, Op::opGet}), "UnknownAttr: UcdCause") << id;
  }
  EXPECT_EQ(value->as<UcdCause>(), cause);
}

// The clone, a field read from the value and the result of a comparison must each be const exactly
// when the handle they came from is.
TEST(ValueIf, HandsItsConstnessOnAndItsCloneHasACopyOfItsOwn) {
  for (bool const isConst : {false, true}) {
    Generic const value = UcdCause::_fwkType()->genericIf(valueToStrep(cause), isConst);
    auto const clone = Zix::ptrCast<UcdCause::GenericIf_>(value->clone());
    for (Generic const& result : {value, Generic(clone), get(value, "type"), equal(value, clone)}) {
      EXPECT_EQ(result->isConst(), isConst) << result->strRep();
    }
    EXPECT_EQ(clone->val(), cause);
    // Clearing the clone would show in the original if the two shared one value.
    clone->valIs({});
    EXPECT_EQ(value->as<UcdCause>(), cause);
  }
}

// A null pointer and an empty list both give the default value. Text may name some of the fields:
// with just id given, the others are rc_unknown, other and false.
TEST(ValueIf, WhatIsNotGivenIsZero) {
  EXPECT_EQ(typeNamed(causeType).genericIf(noValue, true)->as<UcdCause>(), UcdCause());
  EXPECT_EQ(fromList(causeType, {})->as<UcdCause>(), UcdCause());
  EXPECT_EQ(
      fromText(causeType, "Value('Hardware::Ucd9012::UcdCause', ** {'id': 5})")->as<UcdCause>(),
      UcdCause(rc_unknown, other, 5, false));
}

TEST(ValueIf, IsMadeOnlyFromExactlyItsFieldsOrItsText) {
  Generic const key = fromText("Hardware::Ucd9012::ReloadCauses", "powerLoss");
  Generic const type = fromText("Hardware::Ucd9012::CauseType", "gpio");
  Generic const id = aNumber(5);
  Generic const remote = aFlag(true);
  // The const argument is true here, yet a handle made from a list of fields is not const. One
  // made from text does follow the argument, as the test above shows.
  EXPECT_FALSE(
      typeNamed(causeType).genericIf(aList({key, type, id, remote}).get(), true)->isConst());

  // Fields are matched by position. A missing or null one is reported by the field's name, one of
  // another type by the type that was given, and a surplus one by the name of the value type.
  auto const from = [](Zix::GenericIf::List const& fields) {
    return outcomeOf([&] { fromList(causeType, fields); });
  };
  EXPECT_EQ(from({key, type, id}), "Type: isRemote");
  EXPECT_EQ(from({key, nullptr, id, remote}), "Type: type");
  EXPECT_EQ(from({type, key, id, remote}), "Type: CauseType");
  EXPECT_EQ(from({key, type, id, remote, remote}), "UnknownArg: UcdCause");
  EXPECT_THAT(outcomeOf([] { fromText(causeType, valueToStrep(cause) + "x"); }),
              StartsWith("Range: junk at column"));
}

// The operation code, index and operand have no effect on "value": even opSet with modeNormal
// gives back diagMode and leaves the handle as it was. The copy is not const although its source
// is, while clone() keeps the constness.
TEST(EnumIf, ValueAnswersEveryCodeWithACopyThatIsNotConst) {
  Generic const mode = typeNamed(modeType).genericIf("diagMode", true);
  EXPECT_TRUE(mode->clone()->isConst());
  for (Op::OpId const code : {Op::opGet, Op::opSet, Op::opDel, Op::OpId{-1}}) {
    Generic const copy = ask(mode, "value", code, aNumber(1), fromText(modeType, "modeNormal"));
    EXPECT_NE(copy, mode);
    EXPECT_FALSE(copy->isConst());
    EXPECT_EQ(copy->strRep(), "'diagMode'");
  }
  EXPECT_EQ(mode->strRep(), "'diagMode'");
}

TEST(EnumIf, HasNoAttributeButValue) {
  Generic const mode = fromText(modeType, "diagMode");
  EXPECT_EQ(mode->attributeId("value"), 1);
  EXPECT_EQ(mode->attributeString(1), "value");
  EXPECT_EQ(outcomeOf([&] { mode->attributeId("diagMode"); }), "UnknownAttr: OperationalMode");
  EXPECT_EQ(outcomeOf([&] { mode->attributeString(0); }), "UnknownAttr: OperationalMode");
  EXPECT_EQ(outcomeOf([&] { mode->attributeOp({0, Op::opGet}, nullptr, nullptr); }),
            "UnknownAttr: OperationalMode");
}

// The number 7 has no name, so it is printed inside the type's name, while null reads as the zero
// value, modeNormal. Text may stand in quotes but must match in case. "diagMode" fills columns 0
// to 7, so the junk starts at column 8, and the "%s" must come back unchanged in the message.
TEST(EnumIf, HoldsAnyNumberButReadsOnlyExactNames) {
  OperationalMode const unnamed{7};
  EXPECT_EQ(typeNamed(modeType).genericIf(&unnamed, false)->strRep(), "'OperationalMode(7)'");
  EXPECT_EQ(typeNamed(modeType).genericIf(noValue, false)->strRep(), "'modeNormal'");
  EXPECT_EQ(fromText(modeType, "'diagMode'")->strRep(), "'diagMode'");
  EXPECT_EQ(outcomeOf([] { fromText(modeType, "DiagMode"); }), "Range: OperationalMode");
  EXPECT_EQ(outcomeOf([] { fromText(modeType, "diagMode %s"); }),
            "Range: junk at column 8 deserializing diagMode %s");
}

}  // namespace
