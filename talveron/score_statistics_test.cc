#include "talveron/score_statistics.h"

#include <gtest/gtest.h>

namespace tal::talveron {
namespace {

TEST(TalveronScoreStatistics, AverageAndDeviationDividingByCountLessOne) {
  const WinnerStatistics three = single_sum_statistics({72.4f, 81.2f, 90.0f});
  EXPECT_FLOAT_EQ(three.average, 81.2f);
  EXPECT_FLOAT_EQ(three.deviation, 8.8f);
  const WinnerStatistics two = single_sum_statistics({50.5f, 70.0f});
  EXPECT_FLOAT_EQ(two.average, 60.25f);
  EXPECT_FLOAT_EQ(two.deviation, 13.788582f);
}

TEST(TalveronScoreStatistics, OneScoreHasDeviationZero) {
  const WinnerStatistics one = single_sum_statistics({63.6f});
  EXPECT_EQ(one.average, 63.6f);
  EXPECT_EQ(one.deviation, 0.0f);
}

TEST(TalveronScoreStatistics, SumIsHeldInSinglePrecision) {
  // 2^24 + 1 is not a single-precision value: the ones vanish one by one
  // when added to 2^24, but not when summed in double.
  std::vector<float> scores(4, 1.0f);
  scores.push_back(16777216.0f);
  const WinnerStatistics held = single_sum_statistics(scores);
  EXPECT_EQ(held.average, 16777220.0f / 5.0f);
  std::vector<float> last(scores.rbegin(), scores.rend());
  EXPECT_EQ(single_sum_statistics(last).average, 16777216.0f / 5.0f);
}

}  // namespace
}  // namespace tal::talveron
