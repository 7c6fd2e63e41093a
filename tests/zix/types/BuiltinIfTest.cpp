/*
 * Checks the generic interface over built-in values, where a type descriptor makes a value from
 * nothing, from text or from another value. The flag passed to genericIf tells whether the pointer
 * is text to read. Further tests cover refused text, refused conversions and attributes, and how
 * lists are copied and shown.
 */
#include <support/Reflect.h>

#include <gmock/gmock.h>

namespace {

using namespace Support;

TEST(BuiltinIf, EachTypeIsFoundByNameHasADefaultAndReadsItsOwnText) {
  struct Case {
    char const* type;
    Generic value;
    char const* text;
    char const* defaultText;
  };
  void const* const noValue = nullptr;
  // The integers are the largest of their width, so a narrower type on the way would change the
  // text.
  for (Case const& c : {
           Case{"bool", aFlag(true), "True", "False"},
           Case{"U8", aByte(255), "255", "0"},
           Case{"U16", Zix::genericValue<std::uint16_t>(65535), "65535", "0"},
           Case{"U32", aNumber(4294967295), "4294967295", "0"},
           Case{"double", Zix::genericValue(-0.1), "-0.1", "0"},
           Case{"Zix::String8", aText("it's\n"), R"('it\'s\x0a')", "''"},
           Case{"Zix::Name", aName("a b"), "'a b'", "''"},
       }) {
    SCOPED_TRACE(c.type);
    Zix::ZixType const& type = typeNamed(c.type);
    // Compares addresses: the value and the lookup by name must share one descriptor.
    EXPECT_EQ(c.value->type(), &type);
    EXPECT_EQ(c.value->strRep(), c.text);
    EXPECT_EQ(type.genericIf(noValue, false)->strRep(), c.defaultText);

    Generic const read = type.genericIf(c.text, true);
    EXPECT_EQ(read->type(), &type);
    EXPECT_EQ(read->strRep(), c.text);
    EXPECT_TRUE(read->isConst());
  }
}

TEST(BuiltinIf, RefusesATextThatIsNotOneValueOfTheType) {
  // In turn: too large, trailing junk, empty, a number for a flag, a bare text with a space, and
  // an unclosed quote.
  for (auto const& [type, text] : {std::pair{"U8", "256"},
                                   {"U32", "1x"},
                                   {"U32", ""},
                                   {"bool", "1"},
                                   {"Zix::Name", "a b"},
                                   {"Zix::String8", "'open"}}) {
    EXPECT_THROW(fromText(type, text), Zix::RangeException) << type << " " << text;
  }
}

TEST(BuiltinIf, ConvertsToNoOtherTypeAndHasNoAttributes) {
  Generic const byte = aByte(1);
  // Even widening is refused, though 1 would fit in 32 bits. The outcome names the type held.
  EXPECT_EQ(outcomeOf([&] { byte->as<std::uint32_t>(); }), "Type: U8");
  EXPECT_EQ(outcomeOf([&] { byte->as<Zix::Ptr<Zix::Entity>>(); }), "Type: U8");
  EXPECT_EQ(outcomeOf([&] { byte->attributeOp({1, Op::opGet}, nullptr, nullptr); }),
            "UnknownAttr: U8");
  EXPECT_EQ(outcomeOf([&] { byte->attributeIteratorConst(1); }), "UnknownAttr: U8");
}

TEST(BuiltinIf, TheDescriptorOfAListGivesAnInterfaceOverACopy) {
  Zix::GenericIf::List arguments{aName("root")};
  Generic const list = Zix::GenericIf::List::_fwkType()->genericIf(&arguments, false);
  // If list only pointed at arguments, clearing them here would leave nothing to make the Fru::Gpo
  // from.
  arguments.clear();
  EXPECT_EQ(typeNamed("Fru::Gpo").genericIf(list.get(), false)->strRep(), "'root'");
}

TEST(BuiltinIf, AListShowsItsElementsAndItsGaps) {
  // A null element shows as None, which keeps it apart from the empty list.
  EXPECT_EQ(aList({nullptr, aName("a"), aList({}), aByte(3)})->strRep(), "[None, 'a', [], 3]");
}

}  // namespace
