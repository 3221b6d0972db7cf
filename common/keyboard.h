// Keys read one at a time from the operator's keyboard (a file descriptor
// in key-at-a-time mode). The escape sequences of arrow, editing and
// function keys, with or without modifiers, are read whole and come out as
// one ignored key.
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
    kRedraw,     // Ctrl-L: draw the screen again
    kResized,    // the window changed its size (no key was read)
    kClosed,     // end of input, or the input failed
    kIgnored,    // any other key
  };
  struct Key {
    Kind kind = Kind::kIgnored;
    char character = 0;
  };

  // `resize_fd`, when there is one, becomes readable when the window
  // changes its size; the keyboard takes what it holds.
  explicit Keyboard(int fd, int resize_fd = -1) : fd_(fd), resize_fd_(resize_fd) {}

  // The next key, waiting as long as it takes.
  Key next();

  enum class Wait { kKey, kResized, kTimeout };
  // Waits up to the given milliseconds (a negative time waits for ever)
  // for a key, leaving it to next(): typed ahead, it belongs to the next
  // reply. The end of the input counts as a key.
  Wait wait_for_key(int milliseconds);

 private:
  // The next byte, or nothing when none came in time or the input ended;
  // `closed_` tells which.
  std::optional<unsigned char> byte_within(int milliseconds);
  void skip_escape_sequence();
  void skip_control_sequence();
  void skip_single_shift();
  void take_resize_notes();

  int fd_;
  int resize_fd_;
  bool closed_ = false;
};

}  // namespace tal
