/*
 * Runs the tree map and the hash map through the same random changes as a std::map and compares
 * them after each step. A case struct supplies the keys and the rank that orders the model, so one
 * test body serves both kinds of map. An iterator stays open across the changes, to show that a
 * walk survives them. The last test pins the hash order itself to fixed values.
 */
#include <zix/core/HashMap.h>
#include <zix/core/RbTreeMap.h>

#include <gmock/gmock.h>

#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using testing::ElementsAre;
using Zix::Name;

template <class Key>
using Ordered = Zix::RbTreeMap<Zix::RbTreeEntry<Key, unsigned>, Key, unsigned>;
template <class Key>
using Hashed = Zix::HashMap<Zix::HashEntry<Key, unsigned>, Key, unsigned>;

// Each case makes a key of a small number, and says what its map sorts by.

struct OrderedByByte {
  using Map = Ordered<std::uint8_t>;
  // Numbers up to 599 fold onto 256 keys: 0, 256 and 512 all give 0.
  static std::uint8_t key(unsigned n) { return static_cast<std::uint8_t>(n); }
  static unsigned rank(std::uint8_t key) { return key; }
};

struct OrderedByNumber {
  using Map = Ordered<unsigned>;
  // 1 gives 0xffffffff and 3 gives 0xfffffffe, so a signed comparison would sort these wrongly.
  static unsigned key(unsigned n) { return n % 2 == 0 ? n : ~(n / 2); }  // both ends of the range
  static unsigned rank(unsigned key) { return key; }
};

struct HashedByNumber {
  using Map = Hashed<unsigned>;
  // Even numbers leave the low 13 bits clear: 2 gives 0x2000.
  static unsigned key(unsigned n) { return n % 2 == 0 ? n << 12 : ~(n / 2); }  // one long bucket
  static unsigned rank(unsigned key) { return Zix::hashOrder(key); }
};

struct HashedByName {
  using Map = Hashed<Name>;
  static Name key(unsigned n) {
    std::vector<Name> const colliding{"costarring", "liquid", "declinate", "macallums", ""};
    // Every eighth number picks from the list: 8 gives index 1, and 40 wraps round to index 0.
    return n % 8 == 0 ? colliding[n / 8 % colliding.size()] : Name(std::to_string(n));
  }
  // Names with equal hashes need the key as a tie-break, or the model would take them for one
  // entry.
  static auto rank(Name const& key) { return std::pair(Zix::hashOrder(key), key); }
};

template <class Case>
struct EitherMap : testing::Test {};
using Cases = testing::Types<OrderedByByte, OrderedByNumber, HashedByNumber, HashedByName>;
TYPED_TEST_SUITE(EitherMap, Cases, );

TYPED_TEST(EitherMap, AgreesWithStdMapWhileAWalkGoesOnThroughEveryChange) {
  using Map = typename TypeParam::Map;
  using Key = typename Map::Key;
  auto const before = [](Key const& a, Key const& b) {
    return TypeParam::rank(a) < TypeParam::rank(b);
  };
  // Values are unique and never zero, so each names one entry.
  std::map<Key, unsigned, decltype(before)> model;
  auto const expected = [&](auto at) { return at != model.end() ? at->second : 0; };
  auto const actual = [](auto const& at) { return at ? at->value() : 0; };

  Map map;
  auto walk = map.begin();
  std::mt19937 random(9012);
  auto const below = [&](unsigned limit) { return static_cast<unsigned>(random() % limit); };
  for (unsigned step = 1; step <= 16'000; ++step) {
    SCOPED_TRACE(step);
    // The map fills and runs empty in turn.
    bool const fills = step / 2000 % 2 == 0;
    // Aims often at the entry under the walk, since changing that one is the hardest case for the
    // iterator. The test of walk comes first because an ended walk has no key.
    bool const atWalk = walk && below(fills ? 8 : 2) == 0;
    Key const key = atWalk ? walk.key() : TypeParam::key(below(600));
    unsigned const held = expected(model.find(key));
    ASSERT_EQ(map[key], held);
    ASSERT_EQ(actual(map.startAt(key)), expected(model.lower_bound(key)));

    // While filling, 5 choices in 8 insert and 2 remove; while draining, 7 in 8 remove. The
    // remaining choice leaves the map alone.
    if (unsigned const choice = below(8); choice < (fills ? 5U : 0U)) {
      ASSERT_EQ(actual(map.insert(*Zix::make<typename Map::Node>(key, step))), held);
      model[key] = step;
    } else if (choice < 7) {
      ASSERT_EQ(actual(map.remove(key)), held);
      model.erase(key);
    }
    ASSERT_EQ(map.size(), model.size());

    // The entry under the walk may just have been removed or replaced, yet its key must still be
    // readable and the step must reach the next greater key. An ended walk starts again.
    unsigned const next = expected(walk ? model.upper_bound(walk.key()) : model.begin());
    walk = walk ? ++walk : map.begin();
    ASSERT_EQ(actual(walk), next);

    if (step % 100 == 0) {
      auto at = model.begin();
      for (auto const& entry : map) ASSERT_EQ(entry.value(), expected(at++));
      ASSERT_TRUE(at == model.end());
    }
  }
}

template <class Key>
std::vector<Key> inWalkingOrder(std::vector<Key> const& keys) {
  Hashed<Key> map;
  for (Key const& key : keys) map.insert(*Zix::make<Zix::HashEntry<Key, unsigned>>(key, 0U));
  std::vector<Key> walked;
  for (auto const& entry : map) walked.push_back(entry.key());
  return walked;
}

// Two ends of a stream may be different machines, and must walk alike.
TEST(HashOrder, IsByReversedHashThenByKeyOnEveryPlatform) {
  // Sorted by the number with its 32 bits reversed: 0x80000000 becomes 1, 0x100 becomes 0x800000,
  // 1 becomes 0x80000000 and 3 becomes 0xc0000000.
  EXPECT_THAT(inWalkingOrder<unsigned>({0, 1, 2, 3, 4, 0x100, 0x10000, 0x80000000}),
              ElementsAre(0, 0x80000000, 0x10000, 0x100, 4, 2, 1, 3));

  EXPECT_EQ(Name("a").hash(), 0xe40c292c);
  // A byte above 127 would hash differently where char is signed if it were not taken as unsigned.
  EXPECT_EQ(Name("\xff").hash(), 0x7a0b824eU);
  ASSERT_EQ(Name("liquid").hash(), Name("costarring").hash());
  EXPECT_THAT(inWalkingOrder<Name>({"liquid", "costarring", "b", "a"}),
              ElementsAre("a", "b", "costarring", "liquid"));
}

}  // namespace
