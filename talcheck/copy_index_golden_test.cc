// COPYINDEX.FIL of a small deck with two planted copiers: card 102001005
// copies 102001002 outright, 102001011 copies questions 8 to 27 of
// 102001008.
#include <gtest/gtest.h>

#include "common/text/numeric.h"
#include "common/files/text_file.h"
#include "talcheck/copy_index/copy_index.h"
#include "talcheck/copy_index/copy_index_report.h"
#include "talcheck/copy_index_stage.h"
#include "tests/test_folder.h"

namespace tal::talcheck {
namespace {

TEST(CopyIndexFile, SmallDeckWithTwoCopiers) {
  const std::vector<std::string> lines = read_lines(tal::testing::source_path("tests/decks/talcheck_COPIERS.DOC"));
  const int last_column = static_cast<int>(rounded_value(lines[0].substr(3, 3))) + 10;
  const std::vector<std::string> answer_cards(lines.begin() + 2, lines.end());
  const std::vector<int> places = screened_places(answer_cards, last_column - 10);
  CardList cards{.file_name = "COPIERS.DOC", .key_line = lines[0], .last_column = last_column, .lines = {}};
  for (int place : places) cards.lines.push_back(answer_cards[static_cast<std::size_t>(place - 1)]);
  const Responses responses = responses_of(cards);
  const CopyIndex index = copy_index(responses);
  EXPECT_EQ(index.model, AnswerModel::kScoreGroups);
  EXPECT_EQ(tal::testing::crlf(copy_index_report(index, cards, responses, places, tal::testing::kTestTime)),
            tal::testing::golden("talcheck_copiers_copyindex.fil"));
}

}  // namespace
}  // namespace tal::talcheck
