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

#include <random>

namespace tal {
namespace {

// The straightforward print: every line drawn into the screen as it comes,
// the back end told of it at once. The console's print must leave the
// screen, cursor, bells and transcript exactly as this one does.
class LineByLineConsole : public MemoryConsole {
 public:
  void print(std::string_view text) override {
    for (;;) {
      std::size_t stop = std::min(text.find('\n'), text.size());
      stop = std::min(text.substr(0, stop).find('\a'), stop);
      put_text(text.substr(0, stop));
      if (stop == text.size()) break;
      if (text[stop] == '\n') {
        screen_.line_end();
        left_row();
      } else {
        rang();
      }
      text.remove_prefix(stop + 1);
    }
    changed();
  }

 private:
  void put_text(std::string_view run) {
    if (run.empty()) return;
    const int before = screen_.row();
    screen_.put(run);
    if (screen_.row() != before) left_row();
    shown(run);
  }
};

// A console that keeps only the screen puts only the lines that stay on
// it: it must leave the same screen, cursor and bells, and no transcript.
constexpr MemoryConsole::Kept kScreenOnly = MemoryConsole::Kept::kScreenOnly;

void expect_same(const MemoryConsole& got, const MemoryConsole& want, const std::string& label,
                 MemoryConsole::Kept kept = MemoryConsole::Kept::kTranscript) {
  for (int r = 1; r <= Screen::kRows; ++r) ASSERT_EQ(got.screen().row_text(r), want.screen().row_text(r)) << label << " row " << r;
  ASSERT_EQ(got.row(), want.row()) << label;
  ASSERT_EQ(got.column(), want.column()) << label;
  ASSERT_EQ(got.screen().first_row(), want.screen().first_row()) << label;
  ASSERT_EQ(got.screen().last_row(), want.screen().last_row()) << label;
  ASSERT_EQ(got.bells(), want.bells()) << label;
  ASSERT_EQ(got.transcript(), kept == kScreenOnly ? "" : want.transcript()) << label;
}

// Lines of any length, blank or not, some past column 80 and some many
// rows long, with bells and other control characters among them; some
// texts are a few characters, some scroll many screens.
std::string random_text(std::mt19937& random) {
  const auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  const int lines = below(4) == 0 ? below(400) : below(4);
  // Some texts keep to a row a line, so that a whole screen of lines stays.
  const bool one_row_each = below(3) == 0;
  std::string text;
  for (int i = 0; i < lines; ++i) {
    const int kind = one_row_each ? below(8) : below(10);
    const int length = kind < 3 ? 0 : kind < 8 ? below(81) : below(500);
    for (int c = 0; c < length; ++c) {
      const int pick = below(100);
      text += pick == 0 ? '\a' : pick == 1 ? '\t' : pick == 2 ? '\r' : static_cast<char>('!' + below(90));
    }
    if (below(8) != 0) text += '\n';
  }
  return text;
}

TEST(Console, PrintLeavesWhatPrintingLineByLineLeaves) {
  std::mt19937 random(1994);
  const auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  for (int trial = 0; trial < 300; ++trial) {
    MemoryConsole console;
    MemoryConsole screen_only({}, kScreenOnly);
    LineByLineConsole reference;
    for (int step = 0; step < 12; ++step) {
      const std::string label = "trial " + std::to_string(trial) + " step " + std::to_string(step);
      const std::string text = random_text(random);
      const int what = below(10);
      for (Console* c : {static_cast<Console*>(&console), static_cast<Console*>(&screen_only),
                         static_cast<Console*>(&reference)}) {
        // Now and then another viewport (one row, all 25 or a band, some
        // not fitting), a cursor anywhere, above and below the viewport
        // too, or a cleared band; then the text.
        if (what == 0) c->set_viewport(1 + (trial * 7 + step) % 25, 1 + (trial * 11 + step * 3) % 25);
        if (what == 1) c->locate(1 + (trial + step * 5) % 25, 1 + (trial * 13 + step) % 80);
        if (what == 2) c->clear_band(1 + step, 3 + step);
        if (what == 3) c->tab(80);
        c->print(text);
      }
      expect_same(console, reference, label);
      expect_same(screen_only, reference, label + " screen only", kScreenOnly);
    }
  }
}

// A text of many screens keeps the rows above and below its viewport as
// they were; a whole viewport of one-row lines stays on it.
TEST(Console, LongTextScrollsOnlyItsViewport) {
  std::string varied, short_lines;
  for (int i = 0; i < 5000; ++i) varied += "line " + std::to_string(i) + std::string(static_cast<std::size_t>(i % 170), '-') + "\n";
  for (int i = 0; i < 100; ++i) short_lines += "short " + std::to_string(i) + "\n";
  const struct {
    int first, last, row, column;
    const std::string& text;
  } cases[] = {
      {6, 11, 9, 40, varied},
      {1, 25, 25, 1, short_lines},  // 25 rows, every one a line of the text
      {24, 24, 24, 80, varied},
      {1, 24, 3, 1, short_lines},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.first) + " to " + std::to_string(c.last));
    MemoryConsole console;
    MemoryConsole screen_only({}, kScreenOnly);
    LineByLineConsole reference;
    for (Console* out : {static_cast<Console*>(&console), static_cast<Console*>(&screen_only),
                         static_cast<Console*>(&reference)}) {
      for (int r = 1; r <= Screen::kRows; ++r) {
        out->locate(r, 1);
        out->print("row " + std::to_string(r));
      }
      out->set_viewport(c.first, c.last);
      out->locate(c.row, c.column);
      out->print(c.text);
    }
    expect_same(console, reference, "the text");
    expect_same(screen_only, reference, "the text on the screen alone", kScreenOnly);
    if (c.first > 1) {
      EXPECT_EQ(console.screen().row_text(c.first - 1), "row " + std::to_string(c.first - 1));
    }
    if (c.last < Screen::kRows) {
      EXPECT_EQ(console.screen().row_text(c.last + 1), "row " + std::to_string(c.last + 1));
    }
  }
}

}  // namespace
}  // namespace tal
