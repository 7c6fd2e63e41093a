#include <support/Link.h>
#include <ucd9012/Ucd9012.h>

#include <gtest/gtest.h>

namespace {

using namespace Hardware::Ucd9012;
using namespace Support;

TEST(ForgottenArgument, ThePeerMayRemakeAChildFromTheArgumentsOfTheOneItHasDeleted) {
  auto const config = configFactory("config");
  config->realPsocControllerIs("psoc", "old", nullptr,
                               Zix::make<Hardware::Gpio::PinConfig>("reset"), nullptr);
  Link link;
  auto const replica = link.mirror(config);

  auto const pin = replica->realPsocControllerDel("psoc")->resetGpioPinConfig();
  replica->realPsocControllerIs("psoc", "new", nullptr, pin, nullptr);
  link.settle();

  auto const remade = config->realPsocController("psoc");
  EXPECT_EQ(remade->customerName(), Zix::Name("new"));
  auto const original = remade->resetGpioPinConfig();
  EXPECT_EQ(original->name(), Zix::Name("reset"));
  EXPECT_EQ(original->references(), 2U) << "only the controller and this test hold it";
}

}  // namespace
