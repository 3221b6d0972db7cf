// The replies each prompt of the answer sheet program takes and refuses.
#include "talscan/replies.h"

#include <gtest/gtest.h>

namespace tal::talscan {
namespace {

TEST(TalscanReplies, Task) {
  struct Case {
    const char* reply;
    Task task;
  } cases[] = {
      {"P", Task::kPrint}, {"p", Task::kPrint}, {"R", Task::kRead}, {"r", Task::kRead}, {"BYE", Task::kBye},
      {"bYe", Task::kBye}, {"", Task::kNone},   {"PR", Task::kNone}, {"print", Task::kNone},
  };
  for (const Case& c : cases) EXPECT_EQ(task_from(c.reply), c.task) << c.reply;
}

TEST(TalscanReplies, CountIsDigitsAloneWithinItsRange) {
  struct Case {
    const char* reply;
    std::optional<int> count;
  } cases[] = {
      {"1", 1},         {"100", 100},          {"040", 40},           {"0000000000007", 7},
      {"0", {}},        {"101", {}},           {"", {}},              {"-3", {}},
      {"+3", {}},       {"4.0", {}},           {"1e2", {}},           {"12a", {}},
      {"9999999", {}},  {"99999999999999999999", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(count_from(c.reply, 100), c.count) << c.reply;
  EXPECT_EQ(count_from("1000", 1000), 1000);
  EXPECT_EQ(count_from("1001", 1000), std::nullopt);
}

TEST(TalscanReplies, PaperAndReplace) {
  EXPECT_EQ(paper_from(""), Paper::kA4);
  EXPECT_EQ(paper_from("a4"), Paper::kA4);
  EXPECT_EQ(paper_from("l"), Paper::kLetter);
  EXPECT_EQ(paper_from("Letter"), Paper::kLetter);
  EXPECT_EQ(paper_from("A3"), std::nullopt);
  EXPECT_EQ(paper_from("LT"), std::nullopt);
  EXPECT_TRUE(replace_from("y"));
  EXPECT_TRUE(replace_from("Yes"));
  for (const char* kept : {"", "N", "no", "YY", "OK"}) EXPECT_FALSE(replace_from(kept)) << kept;
}

}  // namespace
}  // namespace tal::talscan
