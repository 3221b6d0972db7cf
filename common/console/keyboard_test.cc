#include "common/console/keyboard.h"

#include <unistd.h>

#include <chrono>
#include <string>

#include <gtest/gtest.h>

namespace tal {
namespace {

// Keys written into a pipe, as the keyboard would send them.
class TypedKeys {
 public:
  TypedKeys() {
    if (pipe(fds_) != 0) fds_[0] = fds_[1] = -1;
  }
  ~TypedKeys() {
    close(fds_[0]);
    end();
  }
  TypedKeys(const TypedKeys&) = delete;
  TypedKeys& operator=(const TypedKeys&) = delete;

  int fd() const { return fds_[0]; }
  bool type(const std::string& bytes) {
    return write(fds_[1], bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  }
  void end() {
    if (fds_[1] >= 0) close(fds_[1]);
    fds_[1] = -1;
  }

 private:
  int fds_[2];
};

// Each key as one letter: the character itself, "<" erase, ">" delete,
// "[" and "]" left and right, "{" and "}" home and end, "/" kill to the
// end, "\\" kill the reply, "+" and "-" earlier and later, "?" help,
// "|" enter, "^" Ctrl-D, "~" Ctrl-L, "*" resized, "_" ignored, "." closed.
char letter(Keyboard::Key key) {
  switch (key.kind) {
    case Keyboard::Kind::kCharacter: return key.character;
    case Keyboard::Kind::kErase: return '<';
    case Keyboard::Kind::kDelete: return '>';
    case Keyboard::Kind::kLeft: return '[';
    case Keyboard::Kind::kRight: return ']';
    case Keyboard::Kind::kHome: return '{';
    case Keyboard::Kind::kEnd: return '}';
    case Keyboard::Kind::kKillToEnd: return '/';
    case Keyboard::Kind::kKillReply: return '\\';
    case Keyboard::Kind::kEarlier: return '+';
    case Keyboard::Kind::kLater: return '-';
    case Keyboard::Kind::kHelp: return '?';
    case Keyboard::Kind::kEnter: return '|';
    case Keyboard::Kind::kEndOfText: return '^';
    case Keyboard::Kind::kRedraw: return '~';
    case Keyboard::Kind::kResized: return '*';
    case Keyboard::Kind::kClosed: return '.';
    case Keyboard::Kind::kIgnored: return '_';
  }
  return '?';
}

// Every key the bytes make, up to the end of the input.
std::string keys_of(const std::string& bytes) {
  TypedKeys typed;
  if (!typed.type(bytes)) return "no pipe";
  typed.end();
  Keyboard keyboard(typed.fd());
  std::string keys;
  while (keys.empty() || keys.back() != '.') keys += letter(keyboard.next());
  return keys;
}

TEST(KeyboardTest, ReadsKeysAndSwallowsEscapeSequences) {
  const struct {
    const char* bytes;
    const char* keys;
  } cases[] = {
      {"a 1\x7f\b\r\n", "a 1<<||."},
      {"\x1b[A\x1b[15~\x1bOPx", "+_?x."},  // an arrow, F5 and F1
      {"\x1b" "xy", "_y."},                // a letter held with Alt
      {"\x1b", "_."},                      // ESC at the end of the input
      {"\x04\t\x15\xc3\xa9z", "^_\\__z."},  // Ctrl-D, a control key, Ctrl-U, a UTF-8 letter
      {"\x01\x05\x0b", "{}/."},                 // Ctrl-A, Ctrl-E, Ctrl-K
      {"\x0c", "~."},                      // Ctrl-L
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    EXPECT_EQ(keys_of(c.bytes), c.keys);
  }
}

// What the Linux console and xterm-like terminals send for their special
// keys: the editing keys and F1 come out as theirs, whatever modifier is
// held, every other one as one ignored key; the letter typed after it stays.
TEST(KeyboardTest, EverySpecialKeyOfTheCommonTerminalsIsOneKey) {
  const struct {
    const char* key;
    const char* bytes;
    char letter;
  } cases[] = {
      {"Linux console F1", "\x1b[[A", '?'}, {"Linux console F5", "\x1b[[E", '_'},
      {"xterm F1", "\x1bOP", '?'},           {"xterm F4", "\x1bOS", '_'},
      {"rxvt F1", "\x1b[11~", '?'},          {"F5", "\x1b[15~", '_'},
      {"F12", "\x1b[24~", '_'},              {"Ctrl-F5", "\x1b[15;5~", '_'},
      {"Shift-F1", "\x1b[1;2P", '?'},        {"modified SS3 F1", "\x1bO5P", '?'},
      {"Up", "\x1b[A", '+'},                 {"Down", "\x1b[B", '-'},
      {"Left", "\x1b[D", '['},               {"Right", "\x1b[C", ']'},
      {"keypad Up", "\x1bOA", '+'},          {"Ctrl-Up", "\x1b[1;5A", '+'},
      {"Alt-Shift-Right", "\x1b[1;4C", ']'}, {"Home", "\x1b[H", '{'},
      {"End", "\x1b[F", '}'},                {"keypad Home", "\x1bOH", '{'},
      {"keypad End", "\x1bOF", '}'},         {"Linux console Home", "\x1b[1~", '{'},
      {"Linux console End", "\x1b[4~", '}'}, {"rxvt Home", "\x1b[7~", '{'},
      {"rxvt End", "\x1b[8~", '}'},          {"Insert", "\x1b[2~", '_'},
      {"Delete", "\x1b[3~", '>'},            {"Shift-Delete", "\x1b[3;2~", '>'},
      {"PgUp", "\x1b[5~", '_'},              {"Ctrl-PgDn", "\x1b[6;5~", '_'},
      {"Shift-Tab", "\x1b[Z", '_'},          {"rxvt Shift-Insert", "\x1b[2$", '_'},
      {"rxvt Ctrl-Home", "\x1b[7^", '_'},    {"Alt-Up, rxvt", "\x1b\x1b[A", '_'},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(keys_of(std::string(c.bytes) + "x"), std::string(1, c.letter) + "x.");
  }
}

TEST(KeyboardTest, LoneEscapeDoesNotTakeTheNextKey) {
  TypedKeys typed;
  Keyboard keyboard(typed.fd());
  ASSERT_TRUE(typed.type("\x1b"));
  EXPECT_EQ(letter(keyboard.next()), '_');
  ASSERT_TRUE(typed.type("y"));
  EXPECT_EQ(letter(keyboard.next()), 'y');
}

// A key typed during a pause ends it and is the first of the next reply.
TEST(KeyboardTest, WaitEndsAtAKeyAndLeavesItForTheNextReply) {
  TypedKeys typed;
  Keyboard keyboard(typed.fd());
  const auto before = std::chrono::steady_clock::now();
  EXPECT_EQ(keyboard.wait_for_key(100), Keyboard::Wait::kTimeout);
  EXPECT_GE(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(90));

  ASSERT_TRUE(typed.type("T\x1b[B"));
  EXPECT_EQ(keyboard.wait_for_key(5000), Keyboard::Wait::kKey);
  EXPECT_EQ(keyboard.wait_for_key(5000), Keyboard::Wait::kKey);
  EXPECT_EQ(letter(keyboard.next()), 'T');
  EXPECT_EQ(keyboard.wait_for_key(5000), Keyboard::Wait::kKey);
  EXPECT_EQ(letter(keyboard.next()), '-');

  typed.end();
  EXPECT_EQ(keyboard.wait_for_key(5000), Keyboard::Wait::kKey);
  EXPECT_EQ(letter(keyboard.next()), '.');
}

// A resize wakes the waiting keyboard once per note, ahead of typed keys,
// and takes no key.
TEST(KeyboardTest, ResizeNotesWakeTheKeyboardWithoutTakingAKey) {
  TypedKeys typed;
  TypedKeys resizes;
  Keyboard keyboard(typed.fd(), resizes.fd());
  ASSERT_TRUE(resizes.type("ww"));
  EXPECT_EQ(keyboard.wait_for_key(5000), Keyboard::Wait::kResized);
  EXPECT_EQ(keyboard.wait_for_key(50), Keyboard::Wait::kTimeout);

  ASSERT_TRUE(typed.type("a"));
  ASSERT_TRUE(resizes.type("w"));
  EXPECT_EQ(letter(keyboard.next()), '*');
  EXPECT_EQ(letter(keyboard.next()), 'a');
}

}  // namespace
}  // namespace tal
