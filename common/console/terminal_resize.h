// Notes of the terminal window changing its size. SIGWINCH writes a byte
// into a pipe whose reading end the keyboard watches along with the keys,
// so a resize wakes a console that waits for a key.
#pragma once

#include <signal.h>

namespace tal {

class ResizeNotes {
 public:
  // Only one set of notes is taken at a time; a second one gets none.
  ResizeNotes();
  ~ResizeNotes();
  ResizeNotes(const ResizeNotes&) = delete;
  ResizeNotes& operator=(const ResizeNotes&) = delete;

  // Readable after each resize; -1 when no notes are taken.
  int fd() const { return pipe_[0]; }

 private:
  int pipe_[2] = {-1, -1};
  struct sigaction previous_ {};
};

}  // namespace tal
