#include "common/keyboard.h"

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

// Each key as one letter: the character itself, "<" erase, "|" enter,
// "^" Ctrl-D, "_" ignored, "." closed.
char letter(Keyboard::Key key) {
  switch (key.kind) {
    case Keyboard::Kind::kCharacter: return key.character;
    case Keyboard::Kind::kErase: return '<';
    case Keyboard::Kind::kEnter: return '|';
    case Keyboard::Kind::kEndOfText: return '^';
    case Keyboard::Kind::kClosed: return '.';
    case Keyboard::Kind::kIgnored: return '_';
  }
  return '?';
}

TEST(KeyboardTest, ReadsKeysAndSwallowsEscapeSequences) {
  const struct {
    const char* bytes;
    const char* keys;
  } cases[] = {
      {"a 1\x7f\b\r\n", "a 1<<||."},
      {"\x1b[A\x1b[15~\x1bOPx", "___x."},  // an arrow, F5 and F1
      {"\x1b" "xy", "_y."},                // a letter held with Alt
      {"\x1b", "_."},                      // ESC at the end of the input
      {"\x04\t\x15\xc3\xa9z", "^____z."},  // Ctrl-D, other control keys, a UTF-8 letter
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    TypedKeys typed;
    ASSERT_TRUE(typed.type(c.bytes));
    typed.end();
    Keyboard keyboard(typed.fd());
    std::string keys;
    while (keys.empty() || keys.back() != '.') keys += letter(keyboard.next());
    EXPECT_EQ(keys, c.keys);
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

TEST(KeyboardTest, KeyWithinEndsAtAKeyAndConsumesIt) {
  TypedKeys typed;
  Keyboard keyboard(typed.fd());
  const auto before = std::chrono::steady_clock::now();
  EXPECT_FALSE(keyboard.key_within(100));
  EXPECT_GE(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(90));

  ASSERT_TRUE(typed.type("\x1b[Bq"));
  EXPECT_TRUE(keyboard.key_within(5000));
  EXPECT_EQ(letter(keyboard.next()), 'q');

  typed.end();
  EXPECT_TRUE(keyboard.key_within(5000));
  EXPECT_EQ(letter(keyboard.next()), '.');
}

}  // namespace
}  // namespace tal
