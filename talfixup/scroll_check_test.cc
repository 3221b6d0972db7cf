#include "talfixup/scroll_check.h"

#include <gtest/gtest.h>

#include <vector>

namespace tal::talfixup {
namespace {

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
      {"S20", ScrollMove::kScrollFrom, 20},
      {"SX", ScrollMove::kScrollFrom, 1},
      {"S21", ScrollMove::kNoSuchLine, 21},
      {"S-2", ScrollMove::kNoSuchLine, -2},
      {"5", ScrollMove::kEditLine, 5},
      {"4.5", ScrollMove::kEditLine, 4},
      {"5.5", ScrollMove::kEditLine, 6},
      {"20", ScrollMove::kEditLine, 20},
      {"0", ScrollMove::kNoSuchLine, 0},  // the line number of no line
      {"X", ScrollMove::kNoSuchLine, 0},
      {"21", ScrollMove::kNoSuchLine, 21},
      {"-3", ScrollMove::kNoSuchLine, -3},
      {"99999999999", ScrollMove::kNoSuchLine, 99999999999},
  };
  for (const Case& c : cases) {
    const ScrollMove move = scroll_command(c.reply, 20);
    EXPECT_EQ(move.kind, c.kind) << '"' << c.reply << '"';
    if (move.kind != ScrollMove::kSave) {
      EXPECT_EQ(move.line, c.line) << '"' << c.reply << '"';
    }
  }
  EXPECT_EQ(scroll_command("S", 0).kind, ScrollMove::kNoSuchLine);
  EXPECT_EQ(scroll_command("1", 0).kind, ScrollMove::kNoSuchLine);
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
      {"", 19, ScrollMove::kNextLine, 20},
      {"", 20, ScrollMove::kEndOfLines, 20},
      {"e", 5, ScrollMove::kEditScrolled, 5},
      {"S", 5, ScrollMove::kCommand, 5},
      {"x", 5, ScrollMove::kRedrawPage, 5},
      {"S5", 5, ScrollMove::kRedrawPage, 5},
      {"STOP", 5, ScrollMove::kSave, 5},
      {"bye", 5, ScrollMove::kSave, 5},
  };
  for (const Case& c : cases) {
    const ScrollMove move = scroll_step(c.reply, c.line, 20);
    EXPECT_EQ(move.kind, c.kind) << '"' << c.reply << "\" at " << c.line;
    EXPECT_EQ(move.line, c.next) << '"' << c.reply << "\" at " << c.line;
  }
}

}  // namespace
}  // namespace tal::talfixup
