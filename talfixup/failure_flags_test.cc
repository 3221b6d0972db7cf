#include "talfixup/failure_flags.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tal::talfixup {
namespace {

TEST(IdFieldCheck, FlagsYAndBlanksInColumns1To9) {
  struct Case {
    const char* line;
    std::vector<int> columns;
  };
  const std::vector<Case> cases = {
      {"012001007 ABCDE", {}},
      {"0Y2 01007 ABCDE", {2, 4}},
      {"Y        ", {1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {"y12001007", {}},           // only the reader's upper-case code
      {"01 0", {3}},               // columns a short line does not reach
      {"", {}},
      {"555010000 Y Y", {}},       // a Y in the answer field is no ID failure
  };
  for (const Case& c : cases) EXPECT_EQ(id_flags(c.line), c.columns) << '"' << c.line << '"';
}

TEST(SeparatorCheck, AnythingButABlankInColumn10) {
  EXPECT_FALSE(separator_marked("012001007 ABC"));
  EXPECT_FALSE(separator_marked("012001007 "));
  EXPECT_TRUE(separator_marked("012001007AABC"));
  EXPECT_TRUE(separator_marked("012001007F"));
  EXPECT_TRUE(separator_marked("012001007"));  // a line that ends before column 10
  EXPECT_TRUE(separator_marked(""));
}

TEST(AnswerFieldCheck, FlagsByTheSearchMode) {
  struct Case {
    const char* line;
    int last_item;
    SearchMode mode;
    std::vector<int> items;
  };
  const auto fs = SearchMode::kFsOnly;
  const auto both = SearchMode::kBlanksAndFs;
  const std::vector<Case> cases = {
      {"012001007 AFC EF", 6, fs, {2, 6}},
      {"012001007 AFC EF", 6, both, {2, 4, 6}},
      {"012001007 AfCYE", 5, both, {}},        // "f" and "Y" are no failure codes here
      {"012001007 AFCDEF", 5, fs, {2}},        // an F beyond the last item is not searched
      {"012001007 AF", 5, both, {2}},          // nor are the columns a short line lacks
      {"         F F", 2, both, {1, 2}},       // blanks in the ID field are the ID check's
      {"012001007", 5, both, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(answer_flags(c.line, c.last_item, c.mode), c.items) << '"' << c.line << "\" " << c.last_item;
  }
  std::string full = "012001007 " + std::string(100, 'A');
  full[10 + 99] = 'F';
  full[10 + 50] = 'F';
  EXPECT_EQ(answer_flags(full, 100, fs), (std::vector<int>{51, 100}));
}

}  // namespace
}  // namespace tal::talfixup
