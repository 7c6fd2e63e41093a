#include <support/Records.h>
#include <ucd9012/model/Values.h>
#include <zix/attrlog/Out.h>
#include <zix/core/Strep.h>

#include <gmock/gmock.h>

#include <random>
#include <span>
#include <sstream>
#include <string>
#include <utility>

namespace {

using namespace Hardware::Ucd9012;
using namespace Support;
using testing::StrEq;
using testing::ThrowsMessage;
using Zix::strepToValue;

/// Calls `visit(value, text, bytes)` for one value of each type.
void forEachSample(auto visit) {
  visit(UcdCause(powerLoss, mon, 0xfffffffe, true),
        "Value('Hardware::Ucd9012::UcdCause', ** "
        "{'reloadCauseKey': 'powerLoss', 'type': 'mon', 'id': 4294967294, 'isRemote': True})",
        u32(2) + u32(2) + u32(0xfffffffe) + u8(1));
  visit(PsocCause(systemWatchdog, 0xff01, false),
        "Value('Hardware::Ucd9012::PsocCause', ** "
        "{'reloadCauseKey': 'systemWatchdog', 'bitNum': 65281, 'origin': False})",
        u32(21) + u16(0xff01) + u8(0));
  visit(PageFaultCause(overTemp, 7, 240),
        "Value('Hardware::Ucd9012::PageFaultCause', ** "
        "{'reloadCauseKey': 'overTemp', 'id': 7, 'faultMask': 240})",
        u32(6) + u32(7) + u32(240));
  visit(ExternalVoltageRail(200, 2),
        "Value('Hardware::Ucd9012::ExternalVoltageRail', ** {'railNum': 200, 'faultType': 2})",
        u8(200) + u8(2));
}

template <class V>
V fromStream(std::string const& bytes) {
  auto const in = Zix::make<Zix::NboAttrLog::In>();
  in->bytesIs(std::as_bytes(std::span(bytes)));
  V const value(in.get(), Zix::StreamBogon());
  EXPECT_EQ(in->bytesAvailable(), 0U);
  return value;
}

std::string toStream(auto const& value) {
  auto const out = Zix::make<Zix::NboAttrLog::Out>();
  out->nextHeaderIs({});
  out << Zix::NboAttrLog::openToken << value << Zix::NboAttrLog::closeToken;
  return decode(out->pending()).at(0).payload;
}

std::string opening(std::string const& type) {
  return "Value('Hardware::Ucd9012::" + type + "', ** {";
}

TEST(ModelValues, EachHasOneTextFormAndOneStreamFormAndBothReadBack) {
  forEachSample([]<class V>(V const& value, std::string const& text, std::string const& bytes) {
    EXPECT_EQ(valueToStrep(value), text);
    EXPECT_EQ((std::ostringstream() << value).str(), text);
    EXPECT_EQ(strepToValue<V>(text), value);
    EXPECT_EQ(toStream(value), bytes);
    EXPECT_EQ(fromStream<V>(bytes), value);
    EXPECT_EQ(toStream(V()), std::string(bytes.size(), '\0'));
  });
}

TEST(ModelValues, FieldsComeInAnyOrderTheLastMentionCountsAndOneLeftOutIsZero) {
  EXPECT_EQ(strepToValue<PsocCause>(" Value ( 'Hardware::Ucd9012::PsocCause' ,**\n{ origin : true ,"
                                    "\"bitNum\":1,'reloadCauseKey'\t: cpu, 'bitNum': 9 } ) "),
            PsocCause(cpu, 9, true));
  EXPECT_EQ(strepToValue<PageFaultCause>(opening("PageFaultCause") + "'faultMask': -1})"),
            PageFaultCause(rc_unknown, 0, 0xffffffff));
  EXPECT_EQ(strepToValue<UcdCause>(opening("UcdCause") + "})"), UcdCause());
}

TEST(ModelValues, ABadTextIsRefusedSayingWhy) {
  std::string const rail = opening("ExternalVoltageRail");
  std::pair<std::string, char const*> const cases[] = {
      {rail + "'railNum': 300})", "bad value for attribute railNum: 300 does not fit 8 bits"},
      {rail + "'faultType': True})",
       "bad value for attribute faultType: expected a number at column 65"},
      {rail + "'railnum': 1})", "ExternalVoltageRail has no such attribute: railnum"},
      {rail + "'%s%n': 1})", "ExternalVoltageRail has no such attribute: %s%n"},
      {rail + "'railNum': 1 ", "premature end of value type ExternalVoltageRail"},
      {rail + "'railNum': 1 'faultType': 2})", "expected \",\" at column 65"},
      {rail + "'railNum': 1,})", "expected a name or a quoted text at column 65"},
      {opening("UcdCause") + "})",
       "expected \"'Hardware::Ucd9012::ExternalVoltageRail'\" at column 26"},
  };
  for (auto const& bad : cases) {
    EXPECT_THAT([&] { strepToValue<ExternalVoltageRail>(bad.first); },
                ThrowsMessage<Zix::RangeException>(StrEq(bad.second)));
  }
  EXPECT_THAT([] { strepToValue<UcdCause>(opening("UcdCause") + "'type': 'cpu'})"); },
              ThrowsMessage<Zix::RangeException>(StrEq("bad value for attribute type: CauseType")));
}

TEST(ModelValues, BadBytesAreRefusedSayingWhy) {
  std::pair<std::string, char const*> const cases[] = {
      {u32(22), "ReloadCauses"},
      {u32(0) + u32(0xffffffff), "CauseType"},
      {u32(0) + u32(0) + u32(0) + u8(2), "2 is not a truth value"},
  };
  for (auto const& bad : cases) {
    EXPECT_THAT([&] { fromStream<UcdCause>(bad.first); },
                ThrowsMessage<Zix::RangeException>(StrEq(bad.second)));
  }
}

TEST(ModelValues, EitherFormIsRefusedWhereverItIsCutShort) {
  forEachSample([]<class V>(V const&, Zix::String8 const& text, std::string const& bytes) {
    for (std::size_t size = 0; size < text.size(); ++size) {
      auto position = text.begin();
      EXPECT_THROW(V(position, Zix::String8::IteratorConst(text, size)), Zix::RangeException);
      EXPECT_LE(position.position(), size);
    }
    for (std::size_t size = 0; size < bytes.size(); ++size) {
      EXPECT_THROW(fromStream<V>(bytes.substr(0, size)), Zix::RangeException);
    }
  });
}

TEST(ModelValues, ADamagedTextGivesASoundValueOrARangeError) {
  std::mt19937 random(9012);
  forEachSample([&]<class V>(V const&, std::string const& text, std::string const&) {
    std::string const debris("'\"\\x{}(),:-9 %\xff\0", 16);
    for (int round = 0; round < 1000; ++round) {
      std::string damaged = text;
      std::size_t const at = random() % text.size();
      std::size_t const lost = random() % 3;
      damaged.replace(at, lost, debris, random() % debris.size(), 1);
      V value;
      try {
        value = strepToValue<V>(damaged);
      } catch (Zix::RangeException const&) {
        continue;
      }
      EXPECT_EQ(strepToValue<V>(valueToStrep(value)), value) << damaged;
    }
  });
}

}  // namespace
