/*
 * Pins the arithmetic that decides whether a pair of cards is reported: the defaults for zero
 * limits, the rounding of the adjusted gross limit, and the combined test. The last two run tables
 * of cases whose values sit on or next to a boundary, where a changed comparison or rounding would
 * show. Each failure prints the case it came from.
 */
#include "talcheck/similarity/similarity_limits.h"

#include <gtest/gtest.h>

#include <vector>

namespace tal::talcheck {
namespace {

TEST(SimilarityLimits, ZeroTakesTheDefaultAndNegativeLimitsStay) {
  const SimilarityLimits typed = limits_with_defaults(0, 0, 0);
  EXPECT_EQ(typed.gross, 80);
  EXPECT_EQ(typed.net, 90);
  EXPECT_EQ(typed.minimum_answers, 10);
  const SimilarityLimits kept = limits_with_defaults(-5, 95, 3);
  EXPECT_EQ(kept.gross, -5);
  EXPECT_EQ(kept.net, 95);
  EXPECT_EQ(kept.minimum_answers, 3);
}

TEST(SimilarityLimits, AdjustedGrossLimitRoundsHalvesToEven) {
  struct Case {
    int gross, questions, only_a, only_b, limit;
  };
  // The negative case goes through floor division: -3150 / 36 gives -88 with remainder 18, an
  // exact half, and -88 stays because it is even.
  const std::vector<Case> cases{
      {80, 50, 12, 0, 61},   // 80 x 38 / 50 = 60.8
      {90, 36, 1, 0, 88},    // 87.5: the even neighbour above
      {90, 36, 0, 1, 88},    // the difference counts either way
      {173, 2, 1, 0, 86},    // 86.5: the even neighbour below
      {-90, 36, 1, 0, -88},  // -87.5
      {80, 50, 5, 5, 80},    // equal numbers of marks: the limit as typed
      {80, 50, 50, 0, 0},
  };
  for (const Case& c : cases) {
    const PairCounts counts{.both_blank = 0, .only_a = c.only_a, .only_b = c.only_b, .different = 0, .same = 0};
    EXPECT_EQ(adjusted_gross_limit(c.gross, c.questions, counts), c.limit) << c.gross << " " << c.questions;
  }
}

TEST(SimilarityLimits, ReportedPairsMeetEveryLimitExactlyOrBetter) {
  struct Case {
    const char* what;
    PairCounts counts;
    int questions;
    SimilarityLimits limits;
    bool reported;
  };
  const SimilarityLimits defaults;
  // Counts are listed as both blank, only A, only B, different, same; limits as gross, net,
  // minimum answers. Just under 90 means 9 same of 11 marked on both: 900 is less than 90 x 11 =
  // 990. With all limits negative, only the rule of at least one same mark can reject the pair.
  const std::vector<Case> cases{
      {"identical cards, 40 of 50 marked", {10, 0, 0, 0, 40}, 50, defaults, true},
      // Gross 76 is below 80 but at least the adjusted limit 61.
      {"28 marks all equal to 28 of 40", {10, 12, 0, 0, 28}, 50, defaults, true},
      {"9 marked on both, minimum 10", {41, 0, 0, 0, 9}, 50, defaults, false},
      {"9 marked on both, minimum 9", {41, 0, 0, 0, 9}, 50, {80, 90, 9}, true},
      {"net exactly 90", {40, 0, 0, 1, 9}, 50, defaults, true},
      {"net just under 90", {39, 0, 0, 2, 9}, 50, {80, 90, 9}, false},
      // 39 of 50 questions read alike: gross 78.
      {"gross 78 under the limit 80", {30, 0, 0, 1, 9}, 50, {80, 90, 9}, false},
      {"gross 78 exactly at the limit 78", {30, 0, 0, 1, 9}, 50, {78, 90, 9}, true},
      {"no same mark, limits all negative", {40, 0, 0, 10, 0}, 50, {-1, -1, -1}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(is_reported(c.counts, c.limits, c.questions), c.reported) << c.what;
}

}  // namespace
}  // namespace tal::talcheck
