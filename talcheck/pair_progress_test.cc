/*
 * Checks the rounding (2 of 3 gives 66.7), the padding to six characters and the single card,
 * which shows 0.0 without a division.
 */
#include "talcheck/pair_progress.h"

#include <gtest/gtest.h>

namespace tal::talcheck {
namespace {

TEST(PairProgress, ShareOfCardsADoneToOneDecimal) {
  struct Case {
    int card_a, cards;
    const char* text;
  };
  for (const Case c : {Case{1, 500, "  0.2%"}, Case{2, 4, " 66.7%"}, Case{499, 500, "100.0%"}, Case{1, 1, "  0.0%"}}) {
    EXPECT_EQ(pair_progress(c.card_a, c.cards), c.text) << c.card_a << "/" << c.cards;
  }
}

}  // namespace
}  // namespace tal::talcheck
