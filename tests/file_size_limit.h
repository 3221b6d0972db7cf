// A disk that fills up, for tests: regular files of a process may grow to a
// given size and no further, and a write past it fails with EFBIG.
#pragma once

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace tal::testing {

// Limits the calling process's regular files to `limit` bytes. The limit's
// signal is ignored, so that a write beyond it fails instead of ending the
// process. False when the limit cannot be set.
inline bool limit_file_size(rlim_t limit) {
  ::signal(SIGXFSZ, SIG_IGN);
  const rlimit size{limit, limit};
  return ::setrlimit(RLIMIT_FSIZE, &size) == 0;
}

// What a child gives back when the limit cannot be set or the body lets an
// exception escape.
inline constexpr int kChildFailed = 125;

// Runs `body` in a child process whose files may grow to `limit` bytes, so
// that the test's own process and its files are spared, and returns the
// body's result (0 to 124) as the child's exit status: kChildFailed when
// the child could not do its part, -1 when it could not start or did not
// exit.
inline int in_child_with_file_size_limit(rlim_t limit, const std::function<int()>& body) {
  const pid_t child = ::fork();
  if (child < 0) return -1;
  if (child == 0) {
    int result = kChildFailed;
    if (limit_file_size(limit)) {
      try {
        result = body();
      } catch (...) {
        result = kChildFailed;
      }
    }
    // Straight out: the test framework's state in the copy is not ours to
    // tear down.
    ::_exit(result);
  }
  int status = -1;
  if (::waitpid(child, &status, 0) != child) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace tal::testing
