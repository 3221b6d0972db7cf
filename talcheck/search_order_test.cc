/*
 * Sorts a five-card deck by ID field in both directions and checks which replies select the
 * descending one. The helper builds a fresh deck on every call, so neither run starts from the
 * other's result. The key line takes no part in the sort.
 */
#include "talcheck/search_order.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tal::talcheck {
namespace {

std::vector<std::string> sorted(SearchOrder order) {
  CardList cards{.file_name = "S.DOC",
                 .key_line = "555005000 ABCDE",
                 .last_column = 15,
                 .lines = {"102001002 AAAAA", "101001009 BBBBB", "1020 CCCCC", "102001001 DDDDD", "B01001001 EEEEE"}};
  sort_by_id_field(cards, order);
  return cards.lines;
}

TEST(SearchOrder, CardsSortByIdFieldAsTextWithWholeLinesMoving) {
  // The short test number leaves "1020 CCCC" as the ID field: its blank
  // has a lower code than any digit.
  EXPECT_EQ(sorted(SearchOrder::kNormal), (std::vector<std::string>{"101001009 BBBBB", "1020 CCCCC", "102001001 DDDDD",
                                                                    "102001002 AAAAA", "B01001001 EEEEE"}));
  // The exact mirror of the Normal order, which holds only because the five ID fields all differ.
  EXPECT_EQ(sorted(SearchOrder::kReverse),
            (std::vector<std::string>{"B01001001 EEEEE", "102001002 AAAAA", "102001001 DDDDD", "1020 CCCCC",
                                      "101001009 BBBBB"}));
}

TEST(SearchOrder, OnlyUpperCaseRChoosesReverse) {
  EXPECT_EQ(search_order_of("R"), SearchOrder::kReverse);
  for (const char* reply : {"r", "", "N", "RR"}) EXPECT_EQ(search_order_of(reply), SearchOrder::kNormal) << reply;
}

}  // namespace
}  // namespace tal::talcheck
