// REVIEW.FIL as the item analysis writes it, and its layout.
#include "talitems/review_report.h"

#include <gtest/gtest.h>

#include "common/files/text_file.h"
#include "talitems/options_csv.h"
#include "talitems/talitems.h"
#include "tests/test_folder.h"

namespace tal::talitems {
namespace {

using tal::testing::DialogueRun;
using tal::testing::golden;
using tal::testing::TestFolder;

// The deck of ItemReview.HandWorkedDeck, whose values are worked out by
// hand there: item 3's key C is chosen by cards 1 and 4, D by the stronger
// cards 2 and 3, so it comes first; items 1 and 2 follow for their unused
// distractors, by rest r ascending (0.1325 before 0.5222).
TEST(ReviewReport, HandWorkedDeckFromTheItemAnalysis) {
  TestFolder folder;
  folder.copy_in("tests/decks/talitems_REVIEW.DOC", "REVIEW.DOC");
  DialogueRun d(folder, {"", "REVIEW.DOC", "", "N"});
  ASSERT_TRUE(d.run(&talitems::run));
  const std::string text = folder.read(kReviewFile);
  EXPECT_EQ(text, golden("talitems_review.fil"));
  for (const std::string& line : split_lines(text)) EXPECT_LE(line.size(), 80u) << line;
  // OPTIONS.CSV beside it: item 3's key and the letter the stronger chose.
  const std::string options = folder.read(kOptionsCsvFile);
  EXPECT_EQ(options.substr(0, options.find('\r')),
            "item,option,is_key,count,proportion,proportion_upper,proportion_lower,mean_score,point_biserial");
  EXPECT_NE(options.find("\r\n3,C,1,2,0.5000,1.0000,1.0000,66.6667,-0.4575\r\n3,D,0,2,0.5000,0.0000,0.0000,58.3333,"
                         "0.4575\r\n"),
            std::string::npos)
      << options;
}

TEST(ReviewReport, NoItemFlaggedSaysSoInOneLine) {
  TestReview review;
  review.cards = 2;
  review.upper_size = review.lower_size = 1;
  review.alpha = 0.5;
  review.items.emplace_back().item = 1;
  const std::vector<std::string> lines = split_lines(review_report(review, "X.DOC   14:05:09   03-07-1994"));
  ASSERT_EQ(lines.size(), 11u);
  EXPECT_EQ(lines[3], "2 CARDS    UPPER 27 %: 1 CARD    LOWER 27 %: 1 CARD");
  EXPECT_EQ(lines[6], "NO ITEM IS FLAGGED FOR REVIEW.");
  EXPECT_EQ(lines[9], "ALPHA OF THE TEST                           0.5000");
  EXPECT_EQ(lines[10], "\f");
}

TEST(ReviewReport, ReasonsInPlainWords) {
  ItemReview item;
  item.item = 2;
  item.weight = 1;
  item.key = 'B';
  item.key_option = 2;
  item.options[5].count = 1;
  item.rest_r = -0.25;
  item.alpha_if_deleted = 0.8;
  item.stronger_distractor = 4;
  item.negative_rest = item.alpha_up = true;
  item.dead_distractors = {1, 5};
  item.none_right = true;
  EXPECT_EQ(review_reasons(item, 40, 0.75),
            (std::vector<std::string>{"key may be wrong: D is chosen by the stronger students",
                                      "the weaker students answer it right more often: item-rest r -0.2500",
                                      "alpha rises from 0.7500 to 0.8000 when it is deleted",
                                      "distractor A is not functioning: no card chose it",
                                      "distractor E is not functioning: chosen by 1 card (2.5 %), fewer than 5 %",
                                      "no card answers it right"}));
}

}  // namespace
}  // namespace tal::talitems
