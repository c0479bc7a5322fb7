/*
 * Checks the seeded generator through its raw 32-bit outputs, its bounded integer draw and its
 * unit-interval float. Two tests compare against fixed tables, so the exact sequence counts, while
 * the others check replay, empty ranges and bounds. Generators are local to a test except in the
 * reseeding test, which seeds the shared one and leaves it advanced.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "engine/core/Random.h"

namespace eng {
namespace {

// The reference pcg32 demo (seed 42, stream 54) prints these first six outputs.
TEST(RandomTest, MatchesTheReferencePcg32Outputs) {
  Random random(42);
  const std::vector<uint32_t> expected = {0xa15c02b7, 0x7b47f409, 0xba1d3330,
                                          0x83d2f293, 0xbfa4784b, 0xcbed606e};
  for (uint32_t value : expected) EXPECT_EQ(random.NextUInt(), value);
}

// Pinned first draws of Range for a few seeds: a change to the generator or the
// bounded draw changes every replayed battle, so it must show up here.
TEST(RandomTest, FirstRangeDrawsArePinnedPerSeed) {
  struct Case {
    uint64_t seed;
    int a, b;
    std::vector<int> draws;
  };
  const std::vector<Case> cases = {
      {0, 0, 100, {28, 72, 48, 93, 61, 74, 34, 26}},
      {42, 1, 7, {4, 3, 5, 4, 5, 5, 5, 4}},
      {12345, -50, 50, {46, 30, 2, 45, -30, 23, -48, -40}},
      {0xFFFFFFFFFFFFFFFFull, 0, 3, {0, 2, 2, 2, 1, 2, 0, 1}},
      {7,
       INT_MIN,
       INT_MAX,
       {609532354, -332234821, -1718893316, 929459681, 959199831, -40984850, 1351644557, 1135672964}},
  };
  for (const Case& c : cases) {
    Random random(c.seed);
    std::vector<int> draws;
    for (size_t i = 0; i < c.draws.size(); ++i) draws.push_back(random.Range(c.a, c.b));
    EXPECT_EQ(draws, c.draws) << "seed " << c.seed;
  }
}

TEST(RandomTest, ReseedingReplaysTheSameDraws) {
  Random& shared = Random::Shared();
  shared.Seed(-12345);
  std::vector<int> first;
  for (int i = 0; i < 20; ++i) first.push_back(shared.Range(0, 1000));
  shared.Seed(-12345);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(shared.Range(0, 1000), first[i]);
}

TEST(RandomTest, EmptyRangeGivesItsLowerEndWithoutDrawing) {
  Random random(3);
  Random untouched(3);
  EXPECT_EQ(random.Range(5, 5), 5);
  // A reversed range counts as empty too and gives its first argument, 9, not the smaller one.
  EXPECT_EQ(random.Range(9, 2), 9);
  EXPECT_EQ(random.NextUInt(), untouched.NextUInt());  // no state was consumed
}

// Range is half-open: a can come out and b cannot, so 0..1 gives 0 alone.
TEST(RandomTest, DrawsStayInsideTheirRange) {
  struct Case {
    int a, b;
  };
  const Case cases[] = {{0, 1},
                        {0, 2},
                        {-3, 3},
                        {100, 103},
                        {INT_MIN, INT_MIN + 2},
                        {INT_MAX - 2, INT_MAX},
                        {INT_MIN, INT_MAX},
                        {-2147483647 - 1, 2147483647}};
  Random random(99);
  for (const Case& c : cases) {
    bool sawLow = false;
    for (int i = 0; i < 2000; ++i) {
      const int v = random.Range(c.a, c.b);
      ASSERT_GE(v, c.a);
      ASSERT_LT(v, c.b);
      sawLow = sawLow || v == c.a;
    }
    // A range of at most 6 values must have shown its lowest one in 2000 draws, whereas the full
    // int range would hardly ever hit INT_MIN. The widening to long long is needed because INT_MAX
    // - INT_MIN does not fit in an int.
    if (static_cast<long long>(c.b) - c.a <= 6) {
      EXPECT_TRUE(sawLow) << c.a << ".." << c.b;
    }
  }
}

TEST(RandomTest, ValueIsInTheUnitInterval) {
  Random random(5);
  for (int i = 0; i < 10000; ++i) {
    const float v = random.Value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LT(v, 1.0f);
  }
}

}  // namespace
}  // namespace eng
