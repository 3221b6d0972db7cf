// The 25 x 80 text screen that every console back end shares: cells, a
// cursor and a scrolling viewport. Rows and columns are numbered from 1.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace tal {

class Screen {
 public:
  static constexpr int kRows = 25;
  static constexpr int kColumns = 80;

  Screen();

  int row() const { return row_; }
  int column() const { return column_; }
  int first_row() const { return first_; }
  int last_row() const { return last_; }

  // Clears the viewport and puts the cursor at its top left.
  void clear();
  // Rows and columns outside the screen are clamped onto it.
  void set_cursor(int row, int column);
  // Puts the cursor where put() may leave it: column 81 stands past a full
  // row, so that the next character wraps first.
  void place(int row, int column);
  // A viewport that does not fit the screen resets to rows 1 to 24.
  void set_viewport(int first, int last);
  void reset_viewport() { set_viewport(1, kRows - 1); }

  // Writes printable characters at the cursor; a character written past
  // column 80 wraps to the next row first.
  void put(char c);
  void put(std::string_view run);
  // Column 1 of the next row, scrolling the viewport at its bottom.
  void line_end();
  // The viewport scrolled up by count rows at once, as that many line ends
  // at its foot would leave it; the cursor stays where it is.
  void scroll_lines(long count);

  // The text of a row with trailing blanks dropped.
  std::string row_text(int row) const;
  char at(int row, int column) const;

 private:
  using Row = std::array<char, kColumns>;
  Row& cells(int row) { return cells_[static_cast<std::size_t>(shown_[static_cast<std::size_t>(row - 1)])]; }
  const Row& cells(int row) const {
    return cells_[static_cast<std::size_t>(shown_[static_cast<std::size_t>(row - 1)])];
  }
  void scroll();

  std::array<Row, kRows> cells_;
  // Row r of the screen shows cells_[shown_[r - 1]]: a scroll moves row
  // numbers, not characters.
  std::array<int, kRows> shown_;
  int row_ = 1;
  int column_ = 1;
  int first_ = 1;
  int last_ = kRows - 1;
};

}  // namespace tal
