// What the terminal shows of the screen, kept so that an update sends only
// the rows and columns that changed.
#pragma once

#include <array>
#include <string>

#include "common/console/screen.h"

namespace tal {

class TerminalPicture {
 public:
  // The terminal starts out blank, with the cursor at the top left.
  TerminalPicture() { forget(); }

  // The terminal was cleared behind the picture's back.
  void forget();

  // How many rows of the screen the terminal can show: 25, or 24 in a
  // window of 24 rows, where row 25 (outside the viewport) is never drawn
  // and the cursor stays on row 24 at most.
  void set_rows(int rows);

  // The bytes that bring the terminal from what it shows to the screen:
  // each changed row from its first to its last changed column, then the
  // cursor placed at the screen's cursor. Empty when nothing changed.
  std::string update(const Screen& screen);

  // How a screen cell shows: control characters as blanks and characters
  // outside 7-bit ASCII as "?", so that no cell can send a terminal
  // command or a broken multi-byte character.
  static char visible(char cell);

 private:
  std::array<std::array<char, Screen::kColumns>, Screen::kRows> shown_;
  int rows_ = Screen::kRows;
  int row_ = 1;
  int column_ = 1;
};

}  // namespace tal
