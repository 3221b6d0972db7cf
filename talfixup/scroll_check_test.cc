/*
 * Pins the scroll check's rules at their edges. The two reply functions take plain numbers and
 * return a move, so tables of replies test them without a console or a deck, mostly with 806 as
 * the last line. ScrollSlots is tested over a real two-line store, because what matters there is
 * which edits reach that store and which stay outside it.
 */
#include "talfixup/scroll_check.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace tal::talfixup {
namespace {

// 806 is a floor, not a cap: a deck of 7 lines still gives 806, while one of 900 lines gives 900.
TEST(ScrollCheck, LineNumbersRunTo806OrToTheLastLineOfALongerDeck) {
  EXPECT_EQ(last_scroll_line(0), 806);
  EXPECT_EQ(last_scroll_line(7), 806);
  EXPECT_EQ(last_scroll_line(806), 806);
  EXPECT_EQ(last_scroll_line(900), 900);
}

TEST(ScrollCheck, CommandsShowOneLineOrScrollFromOne) {
  struct Case {
    const char* reply;
    ScrollMove::Kind kind;
    long line;
  };
  const std::vector<Case> cases = {
      {"", ScrollMove::kSave, 0},
      {"stop", ScrollMove::kSave, 0},
      {"Bye", ScrollMove::kSave, 0},
      {"S", ScrollMove::kScrollFrom, 1},
      {"S0", ScrollMove::kScrollFrom, 1},
      {"s5", ScrollMove::kScrollFrom, 5},
      {"SX", ScrollMove::kScrollFrom, 1},
      {"S21", ScrollMove::kScrollFrom, 21},  // past the last line: empty slots
      {"S806", ScrollMove::kScrollFrom, 806},
      {"S807", ScrollMove::kNoSuchLine, 807},
      {"S-2", ScrollMove::kNoSuchLine, -2},
      {"5", ScrollMove::kEditLine, 5},
      {"4.5", ScrollMove::kEditLine, 4},
      {"5.5", ScrollMove::kEditLine, 6},
      {"0", ScrollMove::kEditLine, 0},  // slot 0, which the file never fills
      {"X", ScrollMove::kEditLine, 0},
      {"-.4", ScrollMove::kEditLine, 0},
      {"21", ScrollMove::kEditLine, 21},
      {"806", ScrollMove::kEditLine, 806},
      {"807", ScrollMove::kNoSuchLine, 807},
      {"-1", ScrollMove::kNoSuchLine, -1},
      {"99999999999", ScrollMove::kNoSuchLine, 99999999999},
  };
  for (const Case& c : cases) {
    const ScrollMove move = scroll_command(c.reply, 806);
    EXPECT_EQ(move.kind, c.kind) << '"' << c.reply << '"';
    // A save leads to no line, so the line column of those rows is not compared.
    if (move.kind != ScrollMove::kSave) {
      EXPECT_EQ(move.line, c.line) << '"' << c.reply << '"';
    }
  }
  // The limit is the last_line passed in, not a fixed 806: with a last line of 900, 900 is edited
  // and 901 refused.
  EXPECT_EQ(scroll_command("900", 900).kind, ScrollMove::kEditLine);
  EXPECT_EQ(scroll_command("901", 900).kind, ScrollMove::kNoSuchLine);
}

TEST(ScrollCheck, StepsMoveOnEditReturnOrRedraw) {
  struct Case {
    const char* reply;
    long line;
    ScrollMove::Kind kind;
    long next;
  };
  const std::vector<Case> cases = {
      {"", 5, ScrollMove::kNextLine, 6},
      {"", 20, ScrollMove::kNextLine, 21},  // on past the last stored line
      {"", 805, ScrollMove::kNextLine, 806},
      {"", 806, ScrollMove::kNoSuchLine, 807},
      {"e", 5, ScrollMove::kEditScrolled, 5},
      {"S", 5, ScrollMove::kCommand, 5},
      {"x", 5, ScrollMove::kRedrawPage, 5},
      {"S5", 5, ScrollMove::kRedrawPage, 5},
      {"STOP", 5, ScrollMove::kSave, 5},
      {"bye", 5, ScrollMove::kSave, 5},
  };
  for (const Case& c : cases) {
    const ScrollMove move = scroll_step(c.reply, c.line, 806);
    EXPECT_EQ(move.kind, c.kind) << '"' << c.reply << "\" at " << c.line;
    EXPECT_EQ(move.line, c.next) << '"' << c.reply << "\" at " << c.line;
  }
}

TEST(ScrollCheck, SlotsTheFileDoesNotFillKeepTheirEditsOutOfTheStore) {
  LineStore store({"555001000 A", "001001001 B"});
  ScrollSlots slots(store);
  EXPECT_EQ(slots.last(), 806);
  EXPECT_TRUE(slots.written(1));
  EXPECT_TRUE(slots.written(2));
  // Slot 0 lies before the first line, 3 just past the two stored ones, and 806 is the last slot
  // shown.
  for (long unfilled : {0L, 3L, 806L}) {
    EXPECT_FALSE(slots.written(unfilled)) << unfilled;
    EXPECT_EQ(slots.line(unfilled), "") << unfilled;
    slots.line(unfilled) = "EDITED " + std::to_string(unfilled);
  }
  // line() hands out a reference, so assigning to a stored number changes the store itself.
  slots.line(2) = "001001001 C";
  EXPECT_EQ(slots.line(0), "EDITED 0");
  EXPECT_EQ(slots.line(806), "EDITED 806");
  // The store still has two lines: the edits of slots 0, 3 and 806 neither lengthened it nor moved
  // its lines.
  EXPECT_EQ(store.lines(), (std::vector<std::string>{"555001000 A", "001001001 C"}));
  EXPECT_THROW(slots.line(-1), std::out_of_range);
  EXPECT_THROW(slots.line(807), std::out_of_range);
}

}  // namespace
}  // namespace tal::talfixup
