#include "common/program/program_guard.h"

#include <signal.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <stdexcept>
#include <string_view>
#include <system_error>

#include "common/console/console.h"
#include "common/program/ending_notice.h"
#include "common/console/terminal_mode.h"
#include "common/files/text_file.h"

namespace tal {

namespace {

// The lines of an early end that must not need memory: the one the
// terminate handler writes, and the one for an exception when no memory
// is left to build its own. A handler gets no argument, so they are built
// before the run starts and kept at file scope, as the ending notice's
// lines are; the handlers only read them.
struct PrebuiltNotices {
  std::array<char, 256> head{};      // "talcheck: stopped by an internal fault (std::terminate"
  std::array<char, 256> tail{};      // "); nothing more was written.\n"
  std::array<char, 256> fallback{};  // "talcheck: stopped by an unexpected error; nothing more was written.\n"
};
PrebuiltNotices prebuilt;

std::string_view text_of(const std::array<char, 256>& line) { return {line.data()}; }

// ": " and the message of the exception that brought std::terminate on, up
// to its first line end, when there is one.
void write_current_message() {
  const std::exception_ptr current = std::current_exception();
  if (!current) return;
  try {
    std::rethrow_exception(current);
  } catch (const std::exception& error) {
    const std::string_view message = error.what();
    write_all(STDERR_FILENO, ": ");
    write_all(STDERR_FILENO, message.substr(0, message.find('\n')));
  } catch (...) {
  }
}

// The terminal back first, with tcsetattr(3) and write(2) alone, then the
// line and the end by SIGABRT, which the ending signals' handlers give way
// to, so that no second notice follows.
[[noreturn]] void on_terminate() {
  restore_terminal_now();
  write_all(STDERR_FILENO, text_of(prebuilt.head));
  write_current_message();
  write_all(STDERR_FILENO, text_of(prebuilt.tail));
  struct sigaction default_action {};
  default_action.sa_handler = SIG_DFL;
  sigemptyset(&default_action.sa_mask);
  sigaction(SIGABRT, &default_action, nullptr);
  std::abort();
}

// The terminate handler for the length of one run.
class TerminateGuard {
 public:
  TerminateGuard(const char* program, const char* left_undone) {
    std::snprintf(prebuilt.head.data(), prebuilt.head.size(),
                  "%s: stopped by an internal fault (std::terminate", program);
    const char* separator = left_undone ? "; " : "";
    const char* undone = left_undone ? left_undone : "";
    std::snprintf(prebuilt.tail.data(), prebuilt.tail.size(), ")%s%s.\n", separator, undone);
    std::snprintf(prebuilt.fallback.data(), prebuilt.fallback.size(), "%s: stopped by an unexpected error%s%s.\n",
                  program, separator, undone);
    previous_ = std::set_terminate(on_terminate);
  }
  ~TerminateGuard() { std::set_terminate(previous_); }
  TerminateGuard(const TerminateGuard&) = delete;
  TerminateGuard& operator=(const TerminateGuard&) = delete;

 private:
  std::terminate_handler previous_;
};

bool working_folder_gone() {
  std::error_code error;
  const std::filesystem::path here = std::filesystem::current_path(error);
  return error || here.empty();
}

// What happened, in the words of the notice.
std::string what_happened(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const InputEnded&) {
    return "the input ended while a reply was awaited";
  } catch (const std::filesystem::filesystem_error& failure) {
    if (working_folder_gone()) {
      return "the working folder was deleted or cannot be reached (" + failure.code().message() + ")";
    }
    return std::string("a file or folder could not be used (") + failure.what() + ")";
  } catch (const std::bad_alloc&) {
    return "out of memory";
  } catch (const std::exception& failure) {
    return std::string("stopped by an unexpected error (") + failure.what() + ")";
  } catch (...) {
    return "stopped by an unexpected error";
  }
}

}  // namespace

std::string exit_notice(const char* program, const std::exception_ptr& error, const char* left_undone) {
  try {
    std::rethrow_exception(error);
  } catch (const FileError& failure) {
    // The file's message says what was not written.
    return std::string(program) + ": " + failure.what() + "\n";
  } catch (...) {
  }
  std::string line = std::string(program) + ": " + what_happened(error);
  if (left_undone) line += std::string("; ") + left_undone;
  return line + ".\n";
}

int guarded_main(const char* program, const char* left_undone, const std::function<int()>& body) {
  const TerminateGuard terminate_guard(program, left_undone);
  const EndingNotice notice(program, left_undone);
  std::exception_ptr error;
  try {
    return body();
  } catch (...) {
    error = std::current_exception();
  }
  // The console gave the terminal back as the run unwound; this is for a
  // body that held it elsewhere.
  restore_terminal_now();
  try {
    std::fputs(exit_notice(program, error, left_undone).c_str(), stderr);
  } catch (...) {
    // No memory even for the line: the prebuilt one says the same without
    // naming the fault.
    std::fputs(prebuilt.fallback.data(), stderr);
  }
  return 1;
}

}  // namespace tal
