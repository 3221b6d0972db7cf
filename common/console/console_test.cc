#include "common/console/console.h"

#include <gtest/gtest.h>

#include "common/console/memory_console.h"

namespace tal {
namespace {

TEST(Console, PrintTabAndLineEnds) {
  MemoryConsole c;
  c.print("AB");
  c.tab(5);
  c.print("C");
  c.tab(3);  // already past column 3: a line end first
  c.line("D");
  EXPECT_EQ(c.screen().row_text(1), "AB  C");
  EXPECT_EQ(c.screen().row_text(2), "  D");
  EXPECT_EQ(c.row(), 3);
  EXPECT_EQ(c.column(), 1);
}

TEST(Console, ViewportScrollsAndBandsClear) {
  MemoryConsole c;
  for (int i = 1; i <= 30; ++i) c.line("row " + std::to_string(i));
  EXPECT_EQ(c.screen().row_text(24), "");      // the cursor row after the last line end
  EXPECT_EQ(c.screen().row_text(23), "row 30");
  EXPECT_EQ(c.screen().row_text(1), "row 8");
  EXPECT_EQ(c.screen().row_text(25), "");      // outside the viewport
  c.clear_band(20, 22);
  EXPECT_EQ(c.screen().row_text(19), "row 26");
  EXPECT_EQ(c.screen().row_text(21), "");
  EXPECT_EQ(c.screen().row_text(23), "row 30");
  EXPECT_EQ(c.screen().first_row(), 1);
  EXPECT_EQ(c.screen().last_row(), 24);
  EXPECT_EQ(c.row(), 20);
}

TEST(Console, PromptsEchoTrimAndBeep) {
  MemoryConsole c({"  yes  ", "", "x"});
  c.print("\aQ");
  EXPECT_EQ(c.prompt("Go"), "yes");
  EXPECT_EQ(c.screen().row_text(1), "QGo?   yes");
  EXPECT_EQ(c.row(), 2);
  EXPECT_EQ(c.prompt("Again"), "");
  EXPECT_EQ(c.bells(), 1);
  EXPECT_EQ(c.transcript(), "QGo?   yes  \nAgain? \n");
  c.prompt("Last");
  EXPECT_THROW(c.prompt("More"), InputEnded);
}

// The line exactly as typed after exactly the prompt text, where a prompt
// adds "? " and trims.
TEST(Console, VerbatimReadKeepsTheLineAsTyped) {
  const struct {
    const char* reply;
    const char* read;
    const char* row;
  } cases[] = {
      {" ", " ", "OLD?"},  // one blank: a reply of its own, shown at the cursor
      {"", "", "OLD?"},
      {"  ab c  ", "  ab c  ", "OLD?   ab c"},
      {"a\tb\x01", "ab", "OLD? ab"},  // control characters reach neither
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reply);
    MemoryConsole console({c.reply});
    EXPECT_EQ(console.read_verbatim("OLD? "), c.read);
    EXPECT_EQ(console.screen().row_text(1), c.row);
    EXPECT_EQ(console.row(), 2);
    EXPECT_EQ(console.column(), 1);
  }
  MemoryConsole ended;
  EXPECT_THROW(ended.read_verbatim("NEW? "), InputEnded);
  EXPECT_EQ(ended.transcript(), "NEW? ");
}

// Stages that print each line on the screen and into a file see the
// console through the line-output interface.
TEST(Console, PrintsThroughTheLineOutputInterface) {
  MemoryConsole c;
  LineOutput& out = c;
  out.print("A");
  out.tab(4);
  out.line("B");
  out.line();
  EXPECT_EQ(c.screen().row_text(1), "A  B");
  EXPECT_EQ(c.row(), 3);
}

TEST(Console, WholeNumberPromptRefusesOtherReplies) {
  MemoryConsole c({"abc", "99999", " 1 2 ", ""});
  EXPECT_EQ(c.prompt_number("COUNT"), 12);
  EXPECT_EQ(c.transcript(),
            "COUNT? abc\nPlease enter a whole number.\n"
            "COUNT? 99999\nPlease enter a whole number.\n"
            "COUNT?  1 2 \n");
  EXPECT_EQ(c.prompt_number("COUNT"), 0);
}

// Typing as the terminal back end does it, a character at a time.
class TypingConsole : public MemoryConsole {
 public:
  using Console::echo;
  using Console::unecho;
};

TEST(Console, TakingBackTypedCharactersCrossesTheRowWrap) {
  TypingConsole c;
  for (int i = 0; i < 81; ++i) c.echo(static_cast<char>('a' + i % 26));
  EXPECT_EQ(c.screen().row_text(2), "c");
  c.unecho();
  c.unecho();
  EXPECT_EQ(c.screen().row_text(2), "");
  EXPECT_EQ(c.screen().row_text(1).size(), 79u);
  EXPECT_EQ(c.row(), 1);
  EXPECT_EQ(c.column(), 80);
}

}  // namespace
}  // namespace tal

namespace tal {
namespace {

// Help is for a terminal only: a scripted "?" stays the reply it is, at a
// prompt with a help text as anywhere else.
TEST(Console, QuestionMarkIsAReplyWithoutATerminal) {
  constexpr PromptHelp kTable[] = {{"TEST DATA FILE NAME", "a deck", "", "", "", false, true}};
  MemoryConsole console({"?", "?"});
  console.set_help(kTable);
  EXPECT_EQ(console.prompt("TEST DATA FILE NAME"), "?");
  EXPECT_EQ(console.read_verbatim("? "), "?");
  EXPECT_EQ(console.transcript(), "TEST DATA FILE NAME? ?\n? ?\n");
}

}  // namespace
}  // namespace tal
