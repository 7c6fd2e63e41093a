/*
 * Mirrors both sample trees read-only across a link, for three sizes of the output buffer under
 * each flow control, and compares the descriptions of source and replica.
 */
#include <support/Link.h>
#include <support/Trees.h>

#include <gtest/gtest.h>

namespace {

using namespace Hardware::Ucd9012;
using namespace Support;

TEST(Mirror, BothTreesArriveWholeUnderAnyBufferAndFlowControl) {
  for (std::size_t const buffer : {128U, 1000U, 1U << 18}) {
    for (auto const flow : flowControls) {
      SampleTrees const trees;
      Link link({.flowControl = flow, .limits = {.outputBufferSize = buffer}});
      trees.offerOn(link.a, Access::readOnly);
      link.settle();
      EXPECT_EQ(describe(*link.b.take<Config>("config")), describe(*trees.config));
      EXPECT_EQ(describe(*link.b.take<Status>("status")), describe(*trees.status));
      // With nothing waiting, the references in the trees have found their targets.
      EXPECT_FALSE(link.a.waits());
    }
  }
}

}  // namespace
