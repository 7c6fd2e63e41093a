/*
 * Checks when a counted object dies, using a probe that adds to a counter in its destructor and
 * runs hooks at zero references and at death. Each test starts with one probe held by the fixture.
 * The cases cover copies and moves, references taken while the object is going, and counting from
 * several threads at once.
 */
#include <zix/core/Ptr.h>
#include <zix/core/ScopeExit.h>

#include <gmock/gmock.h>

#include <functional>
#include <latch>
#include <thread>
#include <utility>
#include <vector>

namespace {

using testing::StrEq;
using testing::ThrowsMessage;
using Zix::Ptr;

struct Probe : Zix::PtrInterface {
  explicit Probe(int& deaths) : deaths_(deaths) {}

  void zeroReferencesIs(bool /*zero*/) override {
    if (atZero) atZero(*this);
  }

  std::function<void(Probe&)> atZero;
  std::function<void(Probe&)> atDeath;

 private:
  // Private, so a probe can't live on the stack or be deleted directly by a test; it goes through
  // its count.
  ~Probe() override {
    if (atDeath) atDeath(*this);
    ++deaths_;
  }

  int& deaths_;
};

struct Counting : testing::Test {
  // Declared before probe, so it is destroyed after it and the destructor still has a counter to
  // add to.
  int deaths = 0;
  Ptr<Probe> probe = Zix::make<Probe>(deaths);
};

TEST_F(Counting, AnObjectGoesWithItsLastReferenceWhateverItsFlags) {
  probe->zixMarkedForDeletionIs(true);
  Ptr<Probe> copy = probe;
  Ptr<Zix::PtrInterface const> base = std::move(copy);
  // Assigning its own raw pointer must not drop the object in between. The move passed a reference
  // on without adding one, hence 2.
  probe = probe.get();
  EXPECT_EQ(probe->references(), 2U);

  probe = nullptr;
  EXPECT_EQ(deaths, 0);
  base = nullptr;
  EXPECT_EQ(deaths, 1);
}

TEST_F(Counting, ADestructorSeesTheNewTargetAndMayBorrowItsOwnObject) {
  Ptr<Probe> const successor = Zix::make<Probe>(deaths);
  probe->atDeath = [&](Probe& dying) {
    EXPECT_EQ(probe, successor);
    // This takes the count up from zero and back during destruction, which must not start a second
    // deletion.
    Ptr<Probe> const borrowed = &dying;
  };
  probe = successor;
  EXPECT_EQ(deaths, 1);
}

TEST_F(Counting, AnObjectTakenUpAtZeroLivesUntilThatReferenceGoes) {
  Ptr<Probe> rescued;
  probe->atZero = [&](Probe& object) { rescued = &object; };
  probe = nullptr;
  ASSERT_EQ(deaths, 0);

  // With the hook still set, dropping rescued would only make it take the object up again.
  rescued->atZero = nullptr;
  rescued = nullptr;
  EXPECT_EQ(deaths, 1);
}

TEST_F(Counting, ValidPtrRefusesNull) {
  EXPECT_THAT([] { Zix::ValidPtr<Probe>(nullptr); },
              ThrowsMessage<Zix::RangeException>(StrEq("null ValidPtr")));
}

TEST_F(Counting, ThreadsLoseNoCountOnceTheProcessHasAskedForThat) {
  Zix::VFPtrInterface::enableThreadSafePointers = true;
  Zix::ScopeExit const restore([] { Zix::VFPtrInterface::enableThreadSafePointers = false; });

  constexpr unsigned threadCount = 4;
  constexpr unsigned copiesEach = 100'000;
  std::vector<std::vector<Ptr<Probe>>> copies(threadCount);
  auto const onAllThreads = [&](auto work) {
    std::latch start(threadCount);
    std::vector<std::jthread> threads;
    // The latch makes the threads contend. The jthreads are declared after it, so they join before
    // it is destroyed.
    for (auto& own : copies) {
      threads.emplace_back([&] {
        start.arrive_and_wait();
        work(own);
      });
    }
  };

  onAllThreads([&](auto& own) { own.assign(copiesEach, probe); });
  ASSERT_EQ(probe->references(), threadCount * copiesEach + 1);

  // Dropped first, so that the last of the 400,000 references goes on one of the threads.
  probe = nullptr;
  onAllThreads([](auto& own) { own.clear(); });
  EXPECT_EQ(deaths, 1);
}

}  // namespace
