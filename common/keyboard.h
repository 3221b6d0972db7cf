// Keys read one at a time from the operator's keyboard (a file descriptor
// in key-at-a-time mode). The escape sequences of arrow and function keys
// are read whole and come out as one ignored key.
#pragma once

#include <optional>

namespace tal {

class Keyboard {
 public:
  enum class Kind {
    kCharacter,  // a printable character, in `character`
    kErase,      // backspace or DEL
    kEnter,      // CR or LF
    kEndOfText,  // Ctrl-D
    kClosed,     // end of input, or the input failed
    kIgnored,    // any other key
  };
  struct Key {
    Kind kind = Kind::kIgnored;
    char character = 0;
  };

  explicit Keyboard(int fd) : fd_(fd) {}

  // The next key, waiting as long as it takes.
  Key next();
  // Waits up to the given milliseconds for a key: true, with the key read
  // and dropped, when one came (or the input ended).
  bool key_within(int milliseconds);

 private:
  // The next byte, or nothing when none came in time (a negative time
  // waits for ever) or the input ended; `closed_` tells which.
  std::optional<unsigned char> byte_within(int milliseconds);
  void skip_escape_sequence();

  int fd_;
  bool closed_ = false;
};

}  // namespace tal
