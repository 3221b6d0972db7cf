#include "common/console/screen.h"

#include <gtest/gtest.h>

#include <string>

namespace tal {
namespace {

// Every cell and the cursor of two screens.
void expect_same(const Screen& got, const Screen& want, const std::string& label) {
  for (int r = 1; r <= Screen::kRows; ++r) EXPECT_EQ(got.row_text(r), want.row_text(r)) << label << " row " << r;
  EXPECT_EQ(got.row(), want.row()) << label;
  EXPECT_EQ(got.column(), want.column()) << label;
}

// A run put at once lands exactly where its characters put one by one do:
// wrapping past column 80, scrolling at the viewport's foot, and staying on
// row 25 below the viewport.
TEST(Screen, RunPutAtOnceEqualsItsCharactersOneByOne) {
  const struct {
    int row, column, first, last;
    std::size_t length;
  } cases[] = {
      {1, 1, 1, 24, 80},    // exactly one row: the cursor waits past column 80
      {3, 75, 1, 24, 6},    // fills the row to its end
      {3, 75, 1, 24, 7},    // one character over
      {23, 41, 1, 24, 250}, // several rows, scrolling
      {10, 80, 5, 12, 170}, // a narrow viewport
      {25, 20, 1, 24, 200}, // below the viewport: row 25 is written over
      {24, 1, 24, 24, 161}, // a one-row viewport
  };
  for (const auto& c : cases) {
    std::string run;
    for (std::size_t i = 0; i < c.length; ++i) run += static_cast<char>('!' + i % 90);
    Screen whole, single;
    for (Screen* s : {&whole, &single}) {
      for (int r = 1; r <= Screen::kRows; ++r) {
        s->set_cursor(r, 1);
        s->put("row " + std::to_string(r));
      }
      s->set_viewport(c.first, c.last);
      s->set_cursor(c.row, c.column);
    }
    whole.put(run);
    for (char ch : run) single.put(ch);
    expect_same(whole, single, "row " + std::to_string(c.row) + " column " + std::to_string(c.column));
    whole.put('x');
    single.put('x');
    expect_same(whole, single, "then one more");
  }
}

}  // namespace
}  // namespace tal
