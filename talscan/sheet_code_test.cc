#include "talscan/sheet_code.h"

#include <gtest/gtest.h>

namespace tal::talscan {
namespace {

TEST(SheetCode, EveryCodeReadsBackAsPrinted) {
  for (Paper paper : {Paper::kA4, Paper::kLetter}) {
    for (int questions = 1; questions <= kMostQuestions; ++questions) {
      const std::optional<SheetCode> read = parse_sheet_code(sheet_code_bits({kLayoutVersion, questions, paper}));
      ASSERT_TRUE(read.has_value()) << questions;
      EXPECT_EQ(read->questions, questions);
      EXPECT_EQ(read->paper, paper);
    }
  }
}

TEST(SheetCode, ACellDarkenedOrMissedIsCaught) {
  // A stray mark over one cell, or a cell the scan lost, must not give
  // another question count: the check bits refuse every single change.
  for (int questions : {1, 40, 100}) {
    const std::uint16_t bits = sheet_code_bits({kLayoutVersion, questions, Paper::kA4});
    for (int bit = 0; bit < kCodeBits; ++bit) {
      EXPECT_FALSE(parse_sheet_code(static_cast<std::uint16_t>(bits ^ (1u << bit))).has_value()) << questions << " " << bit;
    }
  }
}

TEST(SheetCode, BlankAndBlackAreaIsNoCode) {
  EXPECT_FALSE(parse_sheet_code(0).has_value());
  EXPECT_FALSE(parse_sheet_code(0xffff).has_value());
}

TEST(SheetCode, TextSaysWhatTheCodeHolds) {
  EXPECT_EQ(sheet_code_text({1, 40, Paper::kA4}), "layout 1, 40 questions, A4");
  EXPECT_EQ(sheet_code_text({1, 1, Paper::kLetter}), "layout 1, 1 question, Letter");
}

}  // namespace
}  // namespace tal::talscan
