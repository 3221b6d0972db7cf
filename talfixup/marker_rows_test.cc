#include "talfixup/marker_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tal::talfixup {
namespace {

// A row text: blanks up to the column, then the text.
std::string at(int column, const std::string& text) { return std::string(column - 1, ' ') + text; }

TEST(AnswerMarkerRows, PlacesCaretsAndNumbersAsTheCursorMovesBack) {
  struct Case {
    const char* name;
    std::vector<int> items;
    std::vector<std::string> rows;
  };
  const std::vector<Case> cases = {
      {"single item under its character", {1}, {at(15, "^1")}},
      {"items 3 and 4: the caret of 4 overwrites the number 3", {3, 4}, {at(17, "^^4")}},
      {"items 12 and 14: a blank between the carets", {12, 14}, {at(26, "^ ^14")}},
      {"items 1 and 3 are far enough apart", {1, 3}, {at(15, "^1^3")}},
      {"items 10 and 11: two-digit numbers step back two", {10, 11}, {at(24, "^^11")}},
      {"items 9 and 10: the step back of two erases the caret of 9", {9, 10}, {at(24, "^10")}},
      {"items 9 and 11: the blank lands on the caret of 9", {9, 11}, {at(25, "^11")}},
      {"items 50 and 51: a second row, no step back", {50, 51}, {at(64, "^50"), at(15, "^51")}},
      {"item 55 alone: an empty first row, the caret at column 19", {55}, {"", at(19, "^55")}},
      {"neighbours on the second row", {51, 52, 54}, {"", at(15, "^^ ^54")}},
      {"the last two items", {98, 99, 100}, {"", at(62, "^^^100")}},
      {"both rows", {2, 49, 60}, {at(16, "^2") + std::string(45, ' ') + "^49", at(24, "^60")}},
  };
  for (const Case& c : cases) EXPECT_EQ(answer_marker_rows(c.items), c.rows) << c.name;
}

TEST(IdMarkerRow, ACaretUnderEachFlaggedColumn) {
  EXPECT_EQ(id_marker_row({1, 5, 9}), "    ^   ^   ^");
  EXPECT_EQ(id_marker_row({7, 8}), at(11, "^^"));
  EXPECT_EQ(id_marker_row({}), "");
}

}  // namespace
}  // namespace tal::talfixup
