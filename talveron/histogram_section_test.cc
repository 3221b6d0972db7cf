/*
 * Checks the histogram section against literal text: how scores fall into bins, how empty bins
 * print, and which totals follow.
 */
#include "talveron/histogram_section.h"

#include <gtest/gtest.h>

namespace tal::talveron {
namespace {

TEST(TalveronHistogramSection, BinsFromTheHighestDownWithZeroRowsBetween) {
  const std::vector<float> scores{81.2f, 86.0f, 86.4f, 88.0f};
  EXPECT_EQ(histogram_section("D.DOC  14:05:09  03-07-1994", scores, single_sum_statistics(scores)),
            "             HISTOGRAM\n"
            "D.DOC  14:05:09  03-07-1994\n"
            "\n"
            "FREQ  SCORE  HISTOGRAM\n"
            "\n"
            "  1     88 : X\n"
            "  0     87 : \n"
            "  2     86 : XX\n"
            "  0     85 : \n"
            "  0     84 : \n"
            "  0     83 : \n"
            "  0     82 : \n"
            "  1     81 : X\n"
            "\n"
            "AVERAGE =             85.40\n"
            "STANDARD DEVIATION =   2.93\n"
            "NUMBER =               4\n"
            "\n\n\n"
            "\f\n");
}

TEST(TalveronHistogramSection, ScoreStoredJustBelowAHalfStaysInTheLowerBin) {
  // 71.45 is stored just below 71.45: with 0.55 added it stays under 72.
  const std::vector<float> scores{71.45f, 71.46f};
  const std::string text = histogram_section("D", scores, single_sum_statistics(scores));
  // 71.46 reaches 72.01 and so bin 72; the blank line after row 71 shows that no lower bin
  // follows.
  EXPECT_NE(text.find("  1     72 : X\n  1     71 : X\n\n"), std::string::npos) << text;
}

}  // namespace
}  // namespace tal::talveron
