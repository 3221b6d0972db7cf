/*
 * Keeps a copy of what the terminal shows and turns its differences from the screen into cursor
 * moves and text. update() records what it returns as already shown, so its bytes must reach the
 * terminal. forget() sets the copy back to blanks, which fits only a cleared terminal.
 */
#include "common/console/terminal_picture.h"

#include <algorithm>

#include "common/console/ansi.h"

namespace tal {

void TerminalPicture::forget() {
  for (auto& row : shown_) row.fill(' ');
  row_ = 1;
  column_ = 1;
}

// Other sizes are pulled into range: 10 becomes 24 and 60 becomes 25.
void TerminalPicture::set_rows(int rows) { rows_ = std::clamp(rows, Screen::kRows - 1, Screen::kRows); }

char TerminalPicture::visible(char cell) {
  const auto code = static_cast<unsigned char>(cell);
  if (code < 32 || code == 127) return ' ';
  if (code > 127) return '?';
  return cell;
}

std::string TerminalPicture::update(const Screen& screen) {
  std::string out;
  for (int r = 1; r <= rows_; ++r) {
    auto& shown = shown_[r - 1];
    int first = 0;
    int last = 0;
    for (int c = 1; c <= Screen::kColumns; ++c) {
      // Compared as shown, so a control character put over a blank counts as no change.
      if (visible(screen.at(r, c)) == shown[c - 1]) continue;
      if (first == 0) first = c;
      last = c;
    }
    if (first == 0) continue;
    out += ansi::cursor_to(r, first);
    for (int c = first; c <= last; ++c) {
      shown[c - 1] = visible(screen.at(r, c));
      out += shown[c - 1];
    }
  }
  // After a reply fills column 80 the screen's cursor stands past it; the
  // terminal's stays on the last column.
  const int row = std::min(screen.row(), rows_);
  const int column = std::min(screen.column(), Screen::kColumns);
  if (!out.empty() || row != row_ || column != column_) out += ansi::cursor_to(row, column);
  row_ = row;
  column_ = column;
  return out;
}

}  // namespace tal
