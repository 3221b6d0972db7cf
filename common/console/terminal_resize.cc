#include "common/console/terminal_resize.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace tal {

namespace {

// The pipe's writing end for the signal handler, which gets no argument but
// the signal: kept at file scope like the saved terminal mode, and for the
// same reason the only other exception to keeping no global mutable state.
volatile sig_atomic_t note_fd = -1;

// Async-signal-safe: write(2) only. The pipe does not block, so a full pipe
// (notes not yet taken) drops the note, which says nothing new.
void on_resize(int) {
  const int saved_errno = errno;
  const int fd = note_fd;
  if (fd >= 0) {
    const char note = 'w';
    [[maybe_unused]] const ssize_t written = write(fd, &note, 1);
  }
  errno = saved_errno;
}

}  // namespace

ResizeNotes::ResizeNotes() {
  if (note_fd >= 0) return;
  // Close-on-exec: the program started by the hand-over does not inherit it.
  if (pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0) {
    pipe_[0] = pipe_[1] = -1;
    return;
  }
  note_fd = pipe_[1];
  struct sigaction action {};
  action.sa_handler = on_resize;
  // Restarted calls: file writes in a stage are not cut short by a resize.
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  sigaction(SIGWINCH, &action, &previous_);
}

ResizeNotes::~ResizeNotes() {
  if (pipe_[0] < 0) return;
  sigaction(SIGWINCH, &previous_, nullptr);
  note_fd = -1;
  close(pipe_[0]);
  close(pipe_[1]);
}

}  // namespace tal
