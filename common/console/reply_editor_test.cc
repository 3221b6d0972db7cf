#include "common/console/reply_editor.h"

#include <unistd.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace tal {
namespace {

// The reply that the key bytes make up to Enter, typed into a pipe and read
// by the keyboard as a terminal's keys are; "|" after the reply marks
// where its cursor stands.
std::string edited(const std::string& bytes, const std::vector<std::string>& earlier = {}) {
  int fds[2];
  if (pipe(fds) != 0) return "no pipe";
  const bool written = write(fds[1], bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  close(fds[1]);
  Keyboard keyboard(fds[0]);
  ReplyEditor editor(earlier);
  for (;;) {
    const Keyboard::Key key = keyboard.next();
    if (!written || key.kind == Keyboard::Kind::kEnter || key.kind == Keyboard::Kind::kClosed) break;
    editor.apply(key);
  }
  close(fds[0]);
  std::string reply = editor.text();
  return reply.insert(editor.cursor(), "|");
}

constexpr const char* kLeft = "\x1b[D";
constexpr const char* kRight = "\x1b[C";
constexpr const char* kHome = "\x1b[H";
constexpr const char* kEnd = "\x1bOF";
constexpr const char* kDelete = "\x1b[3~";
constexpr const char* kUp = "\x1b[A";
constexpr const char* kDown = "\x1b[B";

TEST(ReplyEditor, EditingKeysWorkAtTheCursor) {
  const std::string left = kLeft;
  const std::string home = kHome;
  const struct {
    std::string keys;
    const char* reply;
  } cases[] = {
      {"12" + left + "3\r", "13|2"},
      {"abc\x15" "d\r", "d|"},                                  // Ctrl-U clears
      {"abcd" + home + kDelete + "\r", "|bcd"},                 // Home, Delete
      {"abcd" + left + left + "\x0b\r", "ab|"},                 // Ctrl-K cuts to the end
      {"abc\x01x" + std::string(kEnd) + "y\r", "xabcy|"},       // Ctrl-A, End
      {"abc\x01\x05z\r", "abcz|"},                              // Ctrl-E
      {"abc" + left + "\x7f\r", "a|c"},                         // Backspace before the cursor
      {home + "\x7f" + kDelete + kLeft + "a" + kRight + kRight + "b\r", "ab|"},  // nothing to take or pass
      {"ab" + left + kDelete + kDelete + "c\r", "ac|"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reply);
    EXPECT_EQ(edited(c.keys), c.reply);
  }
}

TEST(ReplyEditor, UpAndDownStepThroughTheEarlierReplies) {
  const std::vector<std::string> earlier = {"first", "second"};
  const std::string up = kUp;
  const std::string down = kDown;
  EXPECT_EQ(edited(up + "\r", earlier), "second|");
  EXPECT_EQ(edited(up + up + up + "\r", earlier), "first|");
  EXPECT_EQ(edited("dra" + up + up + down + "X\r", earlier), "secondX|");
  // Down past the latest brings back the reply being typed.
  EXPECT_EQ(edited("dra" + up + down + "ft\r", earlier), "draft|");
  EXPECT_EQ(edited(up + "\r"), "|");
}

TEST(ReplyHistory, KeepsTheRepliesOfEachPromptApart) {
  ReplyHistory history;
  history.add("TEST DATA FILE NAME", false, "A.DOC");
  history.add("TEST DATA FILE NAME", false, "A.DOC");
  history.add("TEST DATA FILE NAME", false, "");
  history.add("TEST DATA FILE NAME", false, "B.DOC");
  history.add("TEST DATA FILE NAME", true, "C.DOC");
  history.add("OTHER", false, "x");
  const auto replies = history.at("TEST DATA FILE NAME", false);
  EXPECT_EQ(std::vector<std::string>(replies.begin(), replies.end()), (std::vector<std::string>{"A.DOC", "B.DOC"}));
  EXPECT_EQ(history.at("TEST DATA FILE NAME", true).size(), 1u);
  EXPECT_TRUE(history.at("NONE", false).empty());
}

// The screen after an edited reply equals the screen after the final reply
// typed straight through: a 110-character line retyped from column 6 on
// row 24, the viewport's last, wraps and scrolls the viewport up by one
// row, and mending it in the middle keeps it so.
TEST(ReplyField, EditedReplyLeavesTheScreenAsTheFinalReplyTypedThrough) {
  auto prompted = [] {
    Screen screen;
    screen.set_cursor(23, 1);
    screen.put("a line above");
    screen.set_cursor(24, 1);
    screen.put("NEW? ");
    return screen;
  };
  const std::string line = std::string(50, '1') + std::string(60, '2');
  std::string mended = line;
  mended.replace(70, 3, "XY");

  Screen typed_through = prompted();
  typed_through.put(mended);

  Screen edited = prompted();
  ReplyField field(edited);
  std::string text;
  for (char c : line) {
    text += c;
    field.show(edited, text, text.size());
  }
  // Back to item 73, three characters taken back, two typed, then to the end.
  text.erase(70, 3);
  field.show(edited, text, 70);
  text.insert(70, "XY");
  field.show(edited, text, 72);
  field.show(edited, text, text.size());

  for (int r = 1; r <= Screen::kRows; ++r) EXPECT_EQ(edited.row_text(r), typed_through.row_text(r)) << r;
  EXPECT_EQ(edited.row(), typed_through.row());
  EXPECT_EQ(edited.column(), typed_through.column());
  EXPECT_EQ(edited.row_text(22), "a line above");
  EXPECT_EQ(edited.row_text(23), "NEW? " + std::string(50, '1') + std::string(20, '2') + "XY222");
  EXPECT_EQ(edited.row_text(24), std::string(34, '2'));
}

// A reply that fills its rows exactly leaves the cursor past column 80,
// where the next character wraps, and a shorter reply blanks what was left.
TEST(ReplyField, CursorAtAFullRowAndShorterReplies) {
  Screen screen;
  screen.set_cursor(5, 71);
  ReplyField field(screen);
  field.show(screen, std::string(10, 'a'), 10);
  EXPECT_EQ(screen.column(), Screen::kColumns + 1);
  screen.put('b');
  EXPECT_EQ(screen.row(), 6);
  field.show(screen, std::string(12, 'c'), 2);
  field.show(screen, "c", 0);
  EXPECT_EQ(screen.row_text(5), std::string(70, ' ') + "c");
  EXPECT_EQ(screen.row_text(6), "");
  EXPECT_EQ(std::make_pair(screen.row(), screen.column()), std::make_pair(5, 71));
}

}  // namespace
}  // namespace tal
