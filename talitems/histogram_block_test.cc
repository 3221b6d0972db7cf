/*
 * Pins the block's exact text for one small deck.
 */
#include "talitems/histogram_block.h"

#include <gtest/gtest.h>

#include "talitems/statistics.h"

namespace tal::talitems {
namespace {

TEST(ItemsHistogramBlock, NoTitleAndTheFormFeedRightAfterTheNumber) {
  // 87.0 and 87.4 share row 87. The average is 264 / 3 = 88.00, not 264.4 / 3 = 88.13; the
  // deviation is sqrt((1 + 0.36 + 4) / 2) = 1.64.
  const std::vector<float> scores{87.0f, 87.4f, 90.0f};
  EXPECT_EQ(histogram_block(scores, whole_sum_statistics(scores)),
            "FREQ  SCORE  HISTOGRAM\n"
            "  1     90 : X\n"
            "  0     89 : \n"
            "  0     88 : \n"
            "  2     87 : XX\n"
            "\n"
            "AVERAGE =             88.00\n"
            "STANDARD DEVIATION =   1.64\n"
            "NUMBER =               3\n"
            "\f\n");
}

}  // namespace
}  // namespace tal::talitems
