// Which positions of a raw deck line count as flagged, and the deck's bytes.
#include "talscan/raw_deck.h"

#include <gtest/gtest.h>

namespace tal::talscan {
namespace {

// Only the codes the correction program stops at count: Y in the ID
// field, F in the answer field.
TEST(RawDeck, FlaggedPositionsAreYInTheIdAndFInTheAnswers) {
  struct Case {
    const char* card;
    int flagged;
  } cases[] = {
      {"012001001 ABCDE", 0},
      {"0120010Y2 ABFDE", 2},
      {"YYYYYYYYY FFFFF", 14},
      {"F12001001 YBCDE", 0},  // an F among the ID digits, a Y among the answers
      {"012001001YFF", 2},     // column 10 is no answer column
      {"", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(flagged_positions(c.card), c.flagged) << c.card;
}

TEST(RawDeck, OneLinePerSheetEndedByCrLf) {
  std::vector<ScannedSheet> sheets(3);
  sheets[0].card = "555003000 ABC";
  sheets[0].reading.found = true;
  sheets[1].card = "YYYYYYYYY FFF";
  sheets[2].card = "0120010Y1 AFC";
  sheets[2].reading.found = true;
  EXPECT_EQ(raw_deck_text(sheets), "555003000 ABC\r\nYYYYYYYYY FFF\r\n0120010Y1 AFC\r\n");
  EXPECT_EQ(flagged_positions(sheets), 14);
  EXPECT_EQ(flagged_lines(sheets), 2);
  EXPECT_EQ(pages_without_sheet(sheets), 1);
  EXPECT_EQ(raw_deck_text({}), "");
}

}  // namespace
}  // namespace tal::talscan
