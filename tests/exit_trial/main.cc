// A program built only with the tests, run in the way of the suite's
// programs (the same guard, the same console) and ending in the way its
// reply names, so that the tests can see what each way out leaves behind:
//   throw      an exception of a type nothing knows (an int)
//   error      a std::runtime_error
//   memory     std::bad_alloc
//   terminate  an exception thrown where none may pass: std::terminate
//   abort      abort()
//   folder     the working folder asked for (the test has deleted it)
// Any other reply ends the program normally, with status 0.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>

#include "common/console/console.h"
#include "common/console/process_console.h"
#include "common/program/program_guard.h"

namespace {

void throw_error() { throw std::runtime_error("a fault planted by the test"); }

// Called through a pointer, so that the compiler cannot see the throw
// that the noexcept turns into std::terminate.
void (*volatile planted_throw)() = throw_error;

void call_where_nothing_may_pass() noexcept { planted_throw(); }

void end_as_told(const std::string& way) {
  if (way == "throw") throw 42;
  if (way == "error") throw_error();
  if (way == "memory") throw std::bad_alloc();
  if (way == "terminate") call_where_nothing_may_pass();
  if (way == "abort") std::abort();
  if (way == "folder") (void)std::filesystem::current_path();
}

}  // namespace

int main() {
  return tal::guarded_main("exit_trial", "nothing more was written", [] {
    const std::unique_ptr<tal::Console> console = tal::make_process_console();
    end_as_told(console->prompt("WAY OUT"));
    return 0;
  });
}
