#include <support/Link.h>
#include <support/Trees.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace Hardware::Ucd9012;
using namespace Support;
using Replicas = std::vector<Zix::Ptr<Zix::Entity>>;

/// What is left at the receiving end of a connection that is cut after at most `size` bytes.
Replicas connect(SampleTrees const& trees, Replicas const& held, std::size_t size = SIZE_MAX) {
  Link link;
  for (auto const& replica : held) link.b.attach(replica);
  trees.offerOn(link.a, Access::readOnly);
  Bytes const bytes = drain(link.a);
  link.b.receive(std::span(bytes).first(std::min(size, bytes.size())));
  return link.b.replicas();
}

template <class T>
Zix::Ptr<T> theOne(Replicas const& replicas) {
  for (auto const& replica : replicas) {
    if (auto typed = Zix::ptrCast<T>(replica)) return typed;
  }
  return nullptr;
}

TEST(StreamReconnect, AttachedReplicasAreMendedAndKeepTheirChildren) {
  SampleTrees const trees;
  Replicas const first = connect(trees, {});
  auto const config = theOne<Config>(first);
  auto const status = theOne<Status>(first);
  auto const controller = config->controller("ucd9012");
  auto const rail = controller->voltageRail(3);

  // Both ends drift while they are apart.
  trees.config->controller("ucd9012")->reloadCauseDel(1);
  trees.config->realPsocControllerDel("psoc");
  trees.status->controller("ucd9012")->diagCommandStatusDel();
  trees.status->controllerDel("ucd9012");
  status->realPsocController("psoc")->firmwareVersionIs("stray");
  status->realPsocControllerIs("stray");

  EXPECT_THAT(connect(trees, first), testing::UnorderedElementsAreArray(first));
  EXPECT_EQ(describe(*config), describe(*trees.config));
  EXPECT_EQ(describe(*status), describe(*trees.status));
  EXPECT_EQ(config->controller("ucd9012"), controller);
  EXPECT_EQ(controller->voltageRail(3), rail);
}

TEST(StreamReconnect, AConnectionThatIsCutAnywhereLosesNoReplica) {
  SampleTrees const trees;
  Replicas const first = connect(trees, {});
  auto const controller = theOne<Config>(first)->controller("ucd9012");
  for (std::size_t size = 0; size < 8000; size += 97) {
    SCOPED_TRACE(size);
    Replicas const left = connect(trees, first, size);
    ASSERT_THAT(left, testing::UnorderedElementsAreArray(first));
    connect(trees, left);
    ASSERT_EQ(describe(*theOne<Config>(first)), describe(*trees.config));
    ASSERT_EQ(describe(*theOne<Status>(first)), describe(*trees.status));
    ASSERT_EQ(theOne<Config>(first)->controller("ucd9012"), controller);
  }
}

TEST(StreamReconnect, WithOnlyTheRootAttachedChildrenAreMadeAnewFromTheirNewArguments) {
  SampleTrees const trees;
  auto const config = theOne<Config>(connect(trees, {}));
  auto const controller = config->controller("ucd9012");
  connect(trees, {config});
  EXPECT_NE(config->controller("ucd9012"), controller);
  EXPECT_EQ(describe(*config), describe(*trees.config));
}

TEST(StreamReconnect, AReplicaServesOnlyItsOwnTypeNameAndArguments) {
  Link link;
  auto const otherName = statusFactory("other");
  link.b.attach(otherName);
  link.b.attach(configFactory("status"));
  auto const replica = link.mirror(statusFactory("status"));
  EXPECT_TRUE(replica && replica != otherName);
  EXPECT_EQ(link.b.replicas().size(), 3U);

  link.b.attach(Zix::make<I2cQuil::QuilDesc>("eeprom", std::uint8_t{1}, std::uint8_t{0x50}));
  link.a.offer(Zix::make<I2cQuil::QuilDesc>("eeprom", std::uint8_t{2}, std::uint8_t{0x50}),
               Access::readOnly);
  EXPECT_THAT([&] { link.settle(); }, testing::ThrowsMessage<Zix::StreamException>(
                                          testing::HasSubstr("built from other arguments")));
}

}  // namespace
