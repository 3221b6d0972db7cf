/*
 * Checks the histogram's rounding at bin edges, the text of its rows and the layout of its totals
 * against literal results.
 */
#include "common/contest/histogram.h"

#include <gtest/gtest.h>

namespace tal {
namespace {

TEST(Histogram, BinsAddPointFiftyFiveInHigherPrecision) {
  // 71.46 + 0.55 is 72.01, past the edge, while 71.44 + 0.55 is 71.99 and stays below it.
  EXPECT_EQ(score_bin(71.46f), 72);
  EXPECT_EQ(score_bin(71.44f), 71);
  EXPECT_EQ(score_bin(71.45f), 71);  // stored just below 71.45
  EXPECT_EQ(score_bin(72.48f), 73);
  EXPECT_EQ(score_bin(72.45f), 72);
  EXPECT_EQ(score_bin(100.0f), 100);
  EXPECT_EQ(score_bin(0.0f), 0);
}

TEST(Histogram, RowsWithEmptyBinsBetweenOccupiedOnes) {
  // 86.0 and 86.4 become 86.55 and 86.95, so both fall in bin 86 and share one row.
  EXPECT_EQ(histogram_rows({81.2f, 86.0f, 86.4f, 88.0f}),
            (std::vector<std::string>{
                "  1     88 : X",
                "  0     87 : ",
                "  2     86 : XX",
                "  0     85 : ",
                "  0     84 : ",
                "  0     83 : ",
                "  0     82 : ",
                "  1     81 : X",
            }));
  EXPECT_EQ(histogram_rows({87.0f, 87.0f, 90.0f}),
            (std::vector<std::string>{"  1     90 : X", "  0     89 : ", "  0     88 : ", "  2     87 : XX"}));
  EXPECT_EQ(histogram_rows({50.0f}), std::vector<std::string>{"  1     50 : X"});
  EXPECT_TRUE(histogram_rows({}).empty());
}

// The decimal points line up in column 25 and the count ends in column 24, under the units;
// 0.005f, stored just below 0.005, still prints as 0.01.
TEST(Histogram, TotalsToTwoDecimalsAndTheCount) {
  EXPECT_EQ(histogram_totals(85.4f, 2.93f, 4),
            "AVERAGE =             85.40\n"
            "STANDARD DEVIATION =   2.93\n"
            "NUMBER =               4\n");
  // A perfect average fills the field; the count of a full deck too.
  EXPECT_EQ(histogram_totals(100.0f, 0.005f, 500),
            "AVERAGE =            100.00\n"
            "STANDARD DEVIATION =   0.01\n"
            "NUMBER =             500\n");
}

}  // namespace
}  // namespace tal
