#include "talitems/statistics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace tal::talitems {
namespace {

TEST(ItemsStatistics, RunningSumIsRoundedAfterEveryAddition) {
  // 62 after the first 62.5 (halves to even), 124 after the second.
  EXPECT_EQ(whole_sum_statistics({62.5f, 62.5f}).average, 62.0f);
  // 63.5 rounds up to 64, then 64 + 63.5 = 127.5 rounds to 128.
  EXPECT_EQ(whole_sum_statistics({63.5f, 63.5f}).average, 64.0f);
  const HistogramStatistics s = whole_sum_statistics({40.0f, 60.0f, 80.0f});
  EXPECT_EQ(s.average, 60.0f);
  EXPECT_EQ(s.spread, 800.0f);
  EXPECT_EQ(s.deviation, 20.0f);
}

TEST(ItemsStatistics, SumOfALargeDeckDoesNotOverflowSixteenBits) {
  // 501 perfect scores sum to 50100, 500 scores of 66 to 33000.
  EXPECT_EQ(whole_sum_statistics(std::vector<float>(501, 100.0f)).average, 100.0f);
  EXPECT_EQ(whole_sum_statistics(std::vector<float>(500, 66.0f)).average, 66.0f);
  // 66.4 rounds down at every addition while the sum is below 32768 ... and above.
  std::vector<float> high(400, 95.6f);
  high.resize(501, 90.0f);
  // 95.6 adds 96 every time (the fraction .6 rounds up): 400 x 96 + 101 x 90.
  EXPECT_FLOAT_EQ(whole_sum_statistics(high).average, (400.0f * 96 + 101 * 90) / 501);
}

TEST(ItemsStatistics, NoScoresOneScoreAndEqualScoresGiveDefinedZeros) {
  const HistogramStatistics none = whole_sum_statistics({});
  EXPECT_EQ(none.average, 0.0f);
  EXPECT_EQ(none.spread, 0.0f);
  EXPECT_EQ(none.deviation, 0.0f);
  const HistogramStatistics one = whole_sum_statistics({72.0f});
  EXPECT_EQ(one.average, 72.0f);
  EXPECT_EQ(one.deviation, 0.0f);
  const HistogramStatistics equal = whole_sum_statistics({50.0f, 50.0f, 50.0f});
  EXPECT_EQ(equal.spread, 0.0f);
  EXPECT_EQ(equal.deviation, 0.0f);
}

}  // namespace
}  // namespace tal::talitems
