#include "common/console/screen.h"

#include <algorithm>
#include <numeric>

namespace tal {

Screen::Screen() {
  for (auto& r : cells_) r.fill(' ');
  std::iota(shown_.begin(), shown_.end(), 0);
}

void Screen::clear() {
  for (int r = first_; r <= last_; ++r) cells(r).fill(' ');
  row_ = first_;
  column_ = 1;
}

void Screen::set_cursor(int row, int column) {
  row_ = std::clamp(row, 1, kRows);
  column_ = std::clamp(column, 1, kColumns);
}

void Screen::place(int row, int column) {
  row_ = std::clamp(row, 1, kRows);
  column_ = std::clamp(column, 1, kColumns + 1);
}

void Screen::set_viewport(int first, int last) {
  if (first < 1 || last > kRows || first > last) {
    first = 1;
    last = kRows - 1;
  }
  first_ = first;
  last_ = last;
  if (row_ < first_ || row_ > last_) set_cursor(first_, 1);
}

void Screen::put(char c) {
  if (column_ > kColumns) line_end();
  cells(row_)[static_cast<std::size_t>(column_ - 1)] = c;
  ++column_;
}

void Screen::put(std::string_view run) {
  // As much of the run as the row holds at a time; the cursor stays past
  // column 80 until the next character, which wraps first.
  while (!run.empty()) {
    if (column_ > kColumns) line_end();
    const std::size_t room = static_cast<std::size_t>(kColumns - column_ + 1);
    const std::size_t part = std::min(room, run.size());
    std::copy_n(run.begin(), part, cells(row_).begin() + (column_ - 1));
    column_ += static_cast<int>(part);
    run.remove_prefix(part);
  }
}

void Screen::line_end() {
  column_ = 1;
  if (row_ == last_) {
    scroll();
  } else if (row_ < kRows) {
    ++row_;
  }
}

void Screen::scroll() {
  std::rotate(shown_.begin() + (first_ - 1), shown_.begin() + first_, shown_.begin() + last_);
  cells(last_).fill(' ');
}

void Screen::scroll_lines(long count) {
  if (count <= 0) return;
  // A scroll moves row numbers: count of them turn the viewport's rows by
  // count, and the rows that come in at the foot are blank.
  const long height = last_ - first_ + 1;
  const auto first = shown_.begin() + (first_ - 1);
  std::rotate(first, first + count % height, shown_.begin() + last_);
  for (int r = last_ - static_cast<int>(std::min(count, height)) + 1; r <= last_; ++r) cells(r).fill(' ');
}

std::string Screen::row_text(int row) const {
  if (row < 1 || row > kRows) return {};
  const Row& shown = cells(row);
  std::string text(shown.begin(), shown.end());
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

char Screen::at(int row, int column) const {
  if (row < 1 || row > kRows || column < 1 || column > kColumns) return ' ';
  return cells(row)[static_cast<std::size_t>(column - 1)];
}

}  // namespace tal
