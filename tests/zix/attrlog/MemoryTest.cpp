// What a stream costs, measured at the allocator.

#include <support/Link.h>
#include <support/Records.h>
#include <support/Trees.h>

#include <gtest/gtest.h>
#include <malloc.h>

#include <cstddef>
#include <string>

/// Defined only when a sanitizer has taken the place of the C library's allocator.
extern "C" [[gnu::weak]] std::size_t __sanitizer_get_current_allocated_bytes();

namespace {

using namespace Hardware::Ucd9012;
using namespace Support;

// A sanitizer or an emulator would take minutes over a million. With the smaller count, one
// allocation kept per round is still many times the slack.
#if defined(NDEBUG) && !defined(__i386__)
constexpr unsigned rounds = 1'000'000;
#else
constexpr unsigned rounds = 20'000;
#endif

/// For the flow of one adapter, and for freed blocks that the allocator keeps at hand.
constexpr std::ptrdiff_t slack = 32 * 1024;

class HeapMeter {
 public:
  /// The bytes in use, less those that were when the meter was made.
  std::ptrdiff_t growth() const { return inUse() - start_; }

 private:
  static std::ptrdiff_t inUse() {
    if (__sanitizer_get_current_allocated_bytes) {
      return static_cast<std::ptrdiff_t>(__sanitizer_get_current_allocated_bytes());
    }
    auto const heap = mallinfo2();
    return static_cast<std::ptrdiff_t>(heap.uordblks + heap.hblkhd);
  }

  std::ptrdiff_t const start_ = inUse();
};

TEST(StreamMemory, ChildrenThatComeAndGoLeaveNothingAtEitherEnd) {
  auto const config = configFactory("config");
  Link link;
  link.mirror(config);

  HeapMeter const heap;
  for (unsigned round = 0; round < rounds; ++round) {
    std::string const name = std::to_string(round);
    // Some bring an argument and a child of their own.
    bool const isRich = round % 64 == 0;
    auto const controller = config->realPsocControllerIs(
        name, "", nullptr, isRich ? Zix::make<Hardware::Gpio::PinConfig>(name) : nullptr, nullptr);
    if (isRich) controller->diagModeConfigIs(name);
    config->realPsocControllerDel(name);
    if (round % 100 == 0) link.settle();
  }
  link.settle();
  EXPECT_LT(heap.growth(), slack);
  EXPECT_EQ(link.a.entityCount(), 1U);
  EXPECT_EQ(link.b.entityCount(), 1U);
}

TEST(StreamMemory, ACrowdOfChildrenLeavesNothingOnceItIsDeleted) {
  auto const controller = Zix::make<PsocControllerStatus>("c");
  Link link;
  auto const replica = link.mirror(controller);

  HeapMeter const heap;
  for (unsigned round = 0; round < rounds; ++round) {
    controller->diagModeStatusIs(std::to_string(round));
    if (round % 100 == 0) link.settle();
  }
  link.settle();
  ASSERT_EQ(replica->diagModeStatusMap().size(), rounds);
  ASSERT_GT(heap.growth(), std::ptrdiff_t{rounds} * 100) << "the meter sees nothing";

  controller->diagModeStatusDelAll();
  link.settle();
  EXPECT_LT(heap.growth(), slack);
}

TEST(StreamMemory, APeerThatReadsNothingCostsOnlyTheOutputBuffer) {
  constexpr std::size_t bufferSize = 64 * 1024;
  struct {
    char const* name;
    void (*change)(ControllerStatus&, unsigned round);
  } const cases[] = {
      {"a number", [](ControllerStatus& c, unsigned n) { c.generationIdTemperatureIs(n); }},
      {"a text", [](ControllerStatus& c, unsigned n) { c.firmwareVersionIs(std::to_string(n)); }},
      {"a child",
       [](ControllerStatus& c, unsigned n) { c.diagCommandStatusIs(std::to_string(n)); }},
  };
  for (auto const flow : flowControls) {
    for (auto const& [name, change] : cases) {
      SCOPED_TRACE(name);
      auto const status = statusFactory("status");
      auto const controller = status->realPsocControllerIs("c");
      Link link({.flowControl = flow, .limits = {.outputBufferSize = bufferSize}});
      auto const replica = link.mirror(status);

      // The buffer is there from the start, so nothing more is needed.
      HeapMeter const heap;
      for (unsigned round = 1; round <= rounds; ++round) {
        change(*controller, round);
        link.a.flush();
      }
      EXPECT_LT(heap.growth(), slack);
      EXPECT_LE(link.a.output().size(), bufferSize);
      link.settle();
      EXPECT_EQ(describe(*replica), describe(*status));
    }
  }
}

TEST(StreamMemory, NothingIsAllocatedForALengthThatIsOnlyClaimed) {
  Link link;
  link.mirror(Zix::make<Ucd9012DiagStatus>("diag"));
  HeapMeter const heap;
  link.b.receive(encode({open(3, 259, piece(0, 16'000'000, "a little"))}));
  EXPECT_LT(heap.growth(), slack);
}

}  // namespace
