#include "talfixup/marker_rows.h"

#include <algorithm>

namespace tal::talfixup {

namespace {

constexpr int kFirstRowItems = 50;

// One screen row being printed: a cursor that can step back and overwrite.
class MarkerRow {
 public:
  void back(int columns) { column_ = std::max(1, column_ - columns); }
  // Blanks from the cursor up to the column.
  void move_to(int column) {
    while (column_ < column) put(' ');
    column_ = std::max(column_, column);
  }
  void print(const std::string& text) {
    for (char c : text) put(c);
  }
  std::string text() const { return text_; }

 private:
  void put(char c) {
    const auto at = static_cast<std::size_t>(column_ - 1);
    if (text_.size() <= at) text_.resize(at + 1, ' ');
    text_[at] = c;
    ++column_;
  }
  std::string text_;
  int column_ = 1;
};

// The cursor's steps back before the caret of an item of the first row.
void step_back_on_first_row(MarkerRow& row, int item, int previous) {
  if (item <= 1) return;
  if (previous == item - 1) {
    row.back(1);
    if (item >= 10) row.back(1);
  } else if (previous == item - 2 && item > 10) {
    row.back(2);
    row.print(" ");
  }
}

// The cursor's steps back before the caret of an item of the second row;
// only a previous item of that row counts.
void step_back_on_second_row(MarkerRow& row, int item, int previous) {
  if (previous <= kFirstRowItems) return;
  if (previous == item - 1) {
    row.back(2);
  } else if (previous == item - 2) {
    row.back(2);
    row.print(" ");
  }
}

}  // namespace

std::string id_marker_row(const std::vector<int>& columns) {
  MarkerRow row;
  for (int column : columns) {
    row.move_to(column + 4);
    row.print("^");
  }
  return row.text();
}

std::vector<std::string> answer_marker_rows(const std::vector<int>& items) {
  std::vector<std::string> rows;
  MarkerRow row;
  bool second_row = false;
  int previous = 0;  // no previous item before the line's first
  for (int item : items) {
    if (item <= kFirstRowItems) {
      step_back_on_first_row(row, item, previous);
      row.move_to(item + 14);
    } else {
      if (!second_row) {
        rows.push_back(row.text());
        row = MarkerRow();
        second_row = true;
      }
      step_back_on_second_row(row, item, previous);
      row.move_to(item - 36);
    }
    row.print('^' + std::to_string(item));
    previous = item;
  }
  rows.push_back(row.text());
  return rows;
}

}  // namespace tal::talfixup
