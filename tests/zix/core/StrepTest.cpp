/*
 * Checks the text form of values in both directions: what is written must read back the same, and
 * bad text must be refused with an exact message. Most tests go through whole-text reading, where
 * anything left over is junk. The last one calls the lower-level reader, which moves a position
 * along and stops at a given end.
 */
#include <zix/core/Strep.h>

#include <gmock/gmock.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace {

using testing::StrEq;
using testing::ThrowsMessage;
using Zix::strepToValue;
using Zix::String8;
using Zix::valueToStrep;

template <class T>
std::string refusal(String8 const& text) {
  try {
    strepToValue<T>(text);
  } catch (Zix::RangeException const& error) {
    return error.what();
  }
  return "accepted";
}

TEST(Strep, AnyTextIsWrittenOnOneLineAndReadsBack) {
  EXPECT_EQ(valueToStrep("it's \\ \"so\"\n"), R"('it\'s \\ "so"\x0a')");

  std::string everyByte;
  // The counter is an int because an eight-bit one would wrap before 256 and never end the loop.
  for (int byte = 0; byte < 256; ++byte) everyByte += static_cast<char>(byte);
  // The last text looks like an escape: unless its backslash is escaped in turn, it reads back as
  // A.
  for (String8 const& text : {String8(), String8(everyByte), String8("\\x41")}) {
    EXPECT_EQ(strepToValue<String8>(valueToStrep(text)), text);
  }
}

TEST(Strep, ATextMayBeBareOrInEitherQuotes) {
  for (char const* text : {"rail-3/a_b.c", " \t\n'rail-3/a_b.c'", R"("rail-3/a_b\x2ec")"}) {
    EXPECT_EQ(strepToValue<String8>(text), "rail-3/a_b.c") << text;
  }
}

TEST(Strep, AnyDoubleReadsBackExactly) {
  using Limits = std::numeric_limits<double>;
  for (double const number : {0.1, -Limits::max(), Limits::min(), -Limits::infinity()}) {
    EXPECT_EQ(strepToValue<double>(valueToStrep(number)), number);
  }
  // Equality can't check these two: -0.0 equals 0.0, and NaN does not equal itself.
  EXPECT_TRUE(std::signbit(strepToValue<double>(valueToStrep(-0.0))));
  EXPECT_TRUE(std::isnan(strepToValue<double>(valueToStrep(Limits::quiet_NaN()))));
}

TEST(Strep, ANumberMustFitItsWidthAsUnsignedOrAsSigned) {
  EXPECT_EQ(strepToValue<std::uint8_t>("255"), 255);
  // Eight bits take -128 to 255, and a negative number keeps its bit pattern, so -128 reads as
  // 128.
  EXPECT_EQ(strepToValue<std::uint8_t>("-128"), 128);
  EXPECT_EQ(refusal<std::uint8_t>("256"), "256 does not fit 8 bits");
  EXPECT_EQ(refusal<std::uint8_t>("-129"), "-129 does not fit 8 bits");
  EXPECT_EQ(strepToValue<std::uint32_t>("4294967295"), 0xffffffff);
  EXPECT_EQ(strepToValue<std::uint32_t>("-2147483648"), 0x80000000);
  EXPECT_EQ(refusal<std::uint32_t>("4294967296"), "4294967296 does not fit 32 bits");
  EXPECT_EQ(refusal<std::uint32_t>("-2147483649"), "-2147483649 does not fit 32 bits");
}

TEST(Strep, ABadTextIsRefusedWithItsColumn) {
  EXPECT_EQ(refusal<String8>("  "), "expected a name or a quoted text at column 2");
  // Columns count from 0. The double quote at 5 does not close a single quote, so the text runs
  // out at 6.
  EXPECT_EQ(refusal<String8>("'open\""), "expected a closing quote at column 6");
  EXPECT_EQ(refusal<String8>("'a\\"), "expected an escape at column 2");
  EXPECT_EQ(refusal<String8>("'\\x4'"), "expected an escape at column 1");
  // Percent signs in the text must reach the message unchanged, not act as a format.
  EXPECT_EQ(refusal<String8>("'a'%n%s"), "junk at column 3 deserializing 'a'%n%s");
  EXPECT_EQ(refusal<unsigned>(" -"), "expected a number at column 1");
  // This is 2^64 + 1, which would come out as 1 if it wrapped in 64 bits.
  EXPECT_EQ(refusal<unsigned>("18446744073709551617"), "expected a number that fits at column 0");
  EXPECT_EQ(refusal<double>("1e999"), "expected a number that fits at column 0");
  EXPECT_EQ(refusal<bool>("1"), "expected True or False at column 0");
}

TEST(Strep, NoReaderGoesPastTheEndThatItIsGiven) {
  // The unused pointer argument only tells the compiler which T to read.
  auto const readFirstThree = []<class T>(String8 const& text, T* /*type*/) {
    String8::IteratorConst position = text.begin();
    return Zix::readValue<T>(position, String8::IteratorConst(text, 3));
  };
  String8* const text = nullptr;
  EXPECT_EQ(readFirstThree("12345", static_cast<unsigned*>(nullptr)), 123U);
  EXPECT_EQ(readFirstThree("abcde", text), "abc");
  EXPECT_THROW(readFirstThree("True", static_cast<bool*>(nullptr)), Zix::RangeException);
  // The closing quote is at index 3, just outside the range, so it must not be seen.
  EXPECT_THAT([&] { readFirstThree("'ab'", text); },
              ThrowsMessage<Zix::RangeException>(StrEq("expected a closing quote at column 3")));
}

}  // namespace
