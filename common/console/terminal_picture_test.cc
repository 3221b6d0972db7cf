/*
 * Checks the exact bytes an update returns after text is written to a screen. Each test starts
 * with a fresh picture, so its first update is worked out against blanks. Later updates in the
 * same test depend on what the earlier ones already sent.
 */
#include "common/console/terminal_picture.h"

#include <string>

#include <gtest/gtest.h>

#include "common/console/ansi.h"

namespace tal {
namespace {

void write_at(Screen& screen, int row, int column, const std::string& text) {
  screen.set_cursor(row, column);
  for (char c : text) screen.put(c);
}

TEST(TerminalPictureTest, SendsOnlyTheChangedPartOfEachRowThenTheCursor) {
  Screen screen;
  TerminalPicture picture;
  write_at(screen, 2, 5, "HELLO WORLD");
  write_at(screen, 4, 1, "X");
  EXPECT_EQ(picture.update(screen),
            ansi::cursor_to(2, 5) + "HELLO WORLD" + ansi::cursor_to(4, 1) + "X" + ansi::cursor_to(4, 2));
  EXPECT_EQ(picture.update(screen), "");

  // Only columns 6 and 13 differ, but one stretch runs from the first to the last of them, so the
  // unchanged columns 7 to 12 are sent again.
  write_at(screen, 2, 6, "A");
  write_at(screen, 2, 13, "L");
  EXPECT_EQ(picture.update(screen), ansi::cursor_to(2, 6) + "ALLO WOL" + ansi::cursor_to(2, 14));

  screen.set_cursor(10, 3);
  EXPECT_EQ(picture.update(screen), ansi::cursor_to(10, 3));
}

TEST(TerminalPictureTest, CellsThatWouldCommandTheTerminalShowAsBlankOrQuestionMark) {
  Screen screen;
  TerminalPicture picture;
  write_at(screen, 1, 1, "a\x1b[2Jb\t\xe9");
  EXPECT_EQ(picture.update(screen), ansi::cursor_to(1, 1) + "a [2Jb ?" + ansi::cursor_to(1, 9));
}

TEST(TerminalPictureTest, CursorPastTheLastColumnStaysOnIt) {
  Screen screen;
  TerminalPicture picture;
  write_at(screen, 25, 80, "Z");
  EXPECT_EQ(picture.update(screen), ansi::cursor_to(25, 80) + "Z" + ansi::cursor_to(25, 80));
}

TEST(TerminalPictureTest, ForgottenPictureIsDrawnAgain) {
  Screen screen;
  TerminalPicture picture;
  write_at(screen, 3, 3, "KEEP");
  picture.update(screen);
  // Without this the second update would be empty, as the picture already holds KEEP.
  picture.forget();
  EXPECT_EQ(picture.update(screen), ansi::cursor_to(3, 3) + "KEEP" + ansi::cursor_to(3, 7));
}

TEST(TerminalPictureTest, WindowOfTwentyFourRowsNeverGetsRowTwentyFive) {
  Screen screen;
  TerminalPicture picture;
  picture.set_rows(24);
  write_at(screen, 24, 1, "LAST");
  // Leaves the screen's cursor at row 25, column 8; the update lowers the row to 24 and keeps the
  // column, though LAST ends in column 4.
  write_at(screen, 25, 1, "OUTSIDE");
  EXPECT_EQ(picture.update(screen), ansi::cursor_to(24, 1) + "LAST" + ansi::cursor_to(24, 8));

  // Back to 25 rows, the row is drawn as the screen holds it.
  picture.set_rows(25);
  EXPECT_EQ(picture.update(screen), ansi::cursor_to(25, 1) + "OUTSIDE" + ansi::cursor_to(25, 8));
}

}  // namespace
}  // namespace tal
