// Keys read one at a time from the operator's keyboard (a file descriptor
// in key-at-a-time mode). The escape sequences of arrow, editing and
// function keys, with or without modifiers, are read whole: the arrows,
// Home, End, Delete and F1 come out as their keys (a modifier held with
// them makes no difference), every other one as one ignored key.
#pragma once

#include <optional>

namespace tal {

class Keyboard {
 public:
  enum class Kind {
    kCharacter,  // a printable character, in `character`
    kErase,      // backspace or DEL: the character before the cursor
    kDelete,     // the Delete key: the character at the cursor
    kLeft,
    kRight,
    kHome,       // Home or Ctrl-A
    kEnd,        // End or Ctrl-E
    kKillToEnd,  // Ctrl-K: the reply from the cursor to its end
    kKillReply,  // Ctrl-U: the whole reply
    kEarlier,    // Up: the reply typed before at this prompt
    kLater,      // Down
    kHelp,       // F1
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
  // Waits up to the given milliseconds for the window to change its size,
  // leaving every key typed meanwhile to next(); true when it did.
  bool wait_for_resize(int milliseconds);

 private:
  // The next byte, or nothing when none came in time or the input ended;
  // `closed_` tells which.
  std::optional<unsigned char> byte_within(int milliseconds);
  Kind escape_key();
  Kind control_sequence_key();
  Kind single_shift_key();
  void take_resize_notes();

  int fd_;
  int resize_fd_;
  bool closed_ = false;
};

}  // namespace tal
