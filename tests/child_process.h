// One of the suite's programs as a child process with pipes on its three
// standard streams, for runs that the plain scripted run cannot make: a
// program that must not hang (a deadline ends it), a disk that fills up (a
// file-size limit in the child), and a signal sent while it waits at a
// prompt.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "tests/file_size_limit.h"
#include "tests/test_folder.h"

namespace tal::testing {

struct ChildOptions {
  std::string path = "/nonexistent";  // PATH: no menu program unless a test puts one there
  // Regular files may grow to this many bytes, as on a disk that is full;
  // writes beyond it fail (the limit's signal is ignored).
  std::optional<rlim_t> file_size_limit;
};

// How a child ended.
struct ChildEnd {
  int status = -1;         // exit status, when it exited
  int signal = 0;          // the signal that ended it, if one did
  bool timed_out = false;  // it was still running at the deadline and was killed
  long peak_kib = 0;       // the most memory it held at once (resident, KiB)

  bool exited(int with) const { return !timed_out && signal == 0 && status == with; }
};

class ChildProcess {
 public:
  using Seconds = std::chrono::seconds;

  // Starts a copy of build/bin/<program> in the folder. The copy stands in
  // a folder of its own, since a program looks for the menu beside itself.
  ChildProcess(const TestFolder& folder, const std::string& program, const ChildOptions& options = {}) {
    const fs::path alone = folder / ".program";
    fs::create_directories(alone);
    const fs::path copy = alone / program;
    fs::copy_file(fs::path(TAL_BIN_DIR) / program, copy, fs::copy_options::overwrite_existing);
    // The input is a socket rather than a pipe, so that replies sent to a
    // child that has ended fail with an error instead of a SIGPIPE here.
    int in[2], out[2], err[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, in) != 0 || ::pipe2(out, O_CLOEXEC) != 0 ||
        ::pipe2(err, O_CLOEXEC) != 0) {
      return;
    }
    const std::string path_variable = "PATH=" + options.path;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(in[0], STDIN_FILENO);
      ::dup2(out[1], STDOUT_FILENO);
      ::dup2(err[1], STDERR_FILENO);
      if (::chdir(folder.path().c_str()) != 0) ::_exit(127);
      if (options.file_size_limit && !limit_file_size(*options.file_size_limit)) ::_exit(127);
      char* const argv[] = {const_cast<char*>(program.c_str()), nullptr};
      char* const envp[] = {const_cast<char*>(path_variable.c_str()), nullptr};
      ::execve(copy.c_str(), argv, envp);
      ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    ::close(err[1]);
    in_ = in[1];
    out_ = out[0];
    err_ = err[0];
  }
  ~ChildProcess() {
    if (pid_ > 0 && !ended_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    for (int fd : {in_, out_, err_}) {
      if (fd >= 0) ::close(fd);
    }
  }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool started() const { return pid_ > 0; }

  // Replies for the child's standard input, passed on as it reads them.
  void send(std::string_view replies) { pending_ += replies; }
  // The child's input ends once the replies sent so far are read.
  void end_input() { input_ends_ = true; }

  // Passes the streams on until the transcript holds the text: false when
  // the child ended, or the deadline passed, without showing it.
  bool wait_for(const std::string& text, Seconds deadline = Seconds(10)) {
    const auto until = std::chrono::steady_clock::now() + deadline;
    while (out.find(text) == std::string::npos) {
      if (!pump(until)) return out.find(text) != std::string::npos;
    }
    return true;
  }

  // Passes the streams on for the span, or until the child ends, so that a
  // child writing much to its screen goes on running meanwhile.
  void pass_on(std::chrono::milliseconds span) {
    const auto until = std::chrono::steady_clock::now() + span;
    while (pump(until)) {
    }
  }

  void signal(int number) const { ::kill(pid_, number); }

  // Ends the input, passes the streams on until the child ends, and tells
  // how it ended; a child still running at the deadline is killed.
  ChildEnd finish(Seconds deadline = Seconds(20)) {
    end_input();
    const auto until = std::chrono::steady_clock::now() + deadline;
    while (pump(until)) {
    }
    ChildEnd end;
    int status = 0;
    if (!streams_closed()) {
      end.timed_out = true;
      ::kill(pid_, SIGKILL);
    }
    rusage usage{};
    ::wait4(pid_, &status, 0, &usage);
    end.peak_kib = usage.ru_maxrss;
    ended_ = true;
    if (WIFEXITED(status)) end.status = WEXITSTATUS(status);
    if (WIFSIGNALED(status) && !end.timed_out) end.signal = WTERMSIG(status);
    return end;
  }

  std::string out;  // the transcript so far
  std::string err;

 private:
  bool streams_closed() const { return out_ < 0 && err_ < 0; }

  // One round of passing input on and reading output: false once both
  // output streams have closed or the deadline has passed.
  bool pump(std::chrono::steady_clock::time_point until) {
    if (streams_closed()) return false;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    if (pending_.empty() && input_ends_ && in_ >= 0) {
      ::close(in_);
      in_ = -1;
    }
    pollfd fds[3] = {{out_, POLLIN, 0}, {err_, POLLIN, 0}, {pending_.empty() ? -1 : in_, POLLOUT, 0}};
    if (::poll(fds, 3, static_cast<int>(left.count() < 50 ? left.count() : 50)) < 0 && errno != EINTR) return false;
    if (fds[2].revents & (POLLOUT | POLLERR)) {
      const ssize_t written = ::send(in_, pending_.data(), pending_.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
      if (written > 0) {
        pending_.erase(0, static_cast<std::size_t>(written));
      } else if (written < 0 && errno != EAGAIN && errno != EINTR) {
        pending_.clear();  // the child has stopped reading
      }
    }
    drain(fds[0], out_, out);
    drain(fds[1], err_, err);
    return true;
  }

  static void drain(const pollfd& polled, int& fd, std::string& into) {
    if (fd < 0 || !(polled.revents & (POLLIN | POLLHUP | POLLERR))) return;
    char buffer[65536];
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got > 0) {
      into.append(buffer, static_cast<std::size_t>(got));
    } else if (got == 0 || errno != EINTR) {
      ::close(fd);
      fd = -1;
    }
  }

  pid_t pid_ = -1;
  int in_ = -1;
  int out_ = -1;
  int err_ = -1;
  std::string pending_;
  bool input_ends_ = false;
  bool ended_ = false;
};

}  // namespace tal::testing
