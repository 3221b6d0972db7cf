#include "talcheck/bar_graph/converted_answers.h"

#include <gtest/gtest.h>

#include "talcheck/bar_graph/mark_distribution.h"

namespace tal::talcheck {
namespace {

CardList five_questions(std::vector<std::string> lines) {
  return CardList{.file_name = "T.DOC", .key_line = "555005000 ABCDE", .last_column = 15, .lines = std::move(lines)};
}

TEST(ConvertedAnswers, RightMarksStayWrongOnesTurnLowerBlanksShowAsHyphens) {
  std::vector<std::string> lines(7, "001001001 AAAAA");
  lines[6] = "001001007 ABDD";  // question 5 beyond the line's end: a blank
  const CardList cards = five_questions(lines);
  EXPECT_EQ(converted_answer(cards, 7), "  7 ABdD-");
  const std::vector<std::string> all = converted_answers(cards);
  ASSERT_EQ(all.size(), 8u);
  EXPECT_EQ(all[0], "KEY ABCDE");
  EXPECT_EQ(all[1], "  1 Aaaaa");
}

TEST(ConvertedAnswers, MarkOnAnInformationalQuestionIsWrong) {
  CardList cards = five_questions({"001001001 A"});
  cards.key_line = "555005000  BCDE";
  EXPECT_EQ(converted_answer(cards, 1), "  1 a----");
}

TEST(ConvertedAnswers, MarksOutsideThePrintableRangeShowAsQuestionMarks) {
  const struct {
    std::string key;
    std::string marks;
    std::string converted;
  } cases[] = {
      // Wrong lower-case marks would move to 0x81 and 0x85; "_" (95) would
      // move to 127 and "~" to 158; a mark at 224 cannot move within 8 bits.
      {"ABCDE", "ae_~\xe0", "?????"},
      // "^" (94) moves to "~" (126), the last printable code; a wrong TAB
      // moves to ")".
      {"ABCDE", "^\t", "~)---"},
      // Right marks outside the range: a key and a card both holding 0x01
      // or 0xC9.
      {"\x01\xc9" "CDE", "\x01\xc9", "\?\?---"},
  };
  for (const auto& c : cases) {
    CardList cards = five_questions({"001001001 " + c.marks});
    cards.key_line = "555005000 " + c.key;
    EXPECT_EQ(converted_answer(cards, 1), "  1 " + c.converted) << c.marks;
  }
}

TEST(ConvertedAnswers, KeyShownAsFarAsItReaches) {
  CardList cards = five_questions({"001001001 A"});
  cards.key_line = "555005000 AB";
  EXPECT_EQ(converted_answers(cards)[0], "KEY AB");
}

TEST(MarkDistribution, CountsUpperCaseMarksAndBlanksOnly) {
  const CardList cards = five_questions({"001001001 Aa1 E", "001001002 AB", "001001003 B"});
  const MarkDistribution table(cards);
  EXPECT_EQ(table.count(1, 'A'), 2);
  EXPECT_EQ(table.count(1, 'B'), 1);
  EXPECT_EQ(table.count(2, 'a'), 0);
  EXPECT_EQ(table.count(2, 'B'), 1);
  EXPECT_EQ(table.count(3, '1'), 0);
  EXPECT_EQ(table.count(3, ' '), 2);
  EXPECT_EQ(table.count(5, 'E'), 1);
  EXPECT_EQ(table.count(5, ' '), 2);
  EXPECT_EQ(table.count(6, ' '), 0);
}

}  // namespace
}  // namespace tal::talcheck
