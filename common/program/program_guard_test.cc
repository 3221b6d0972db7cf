#include "common/program/program_guard.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <new>
#include <stdexcept>
#include <string>
#include <system_error>

#include "common/console/console.h"
#include "common/files/text_file.h"
#include "common/parallel/worker_pool.h"

namespace tal {
namespace {

template <typename Error>
std::exception_ptr thrown(Error error) {
  // The exception has the static type of the argument, so the catch clauses under test see
  // InputEnded or int itself.
  return std::make_exception_ptr(error);
}

TEST(ExitNotice, SaysWhatEndedTheRunAndWhatItLeftUndone) {
  // Kept in a variable because the expected line below is built from its what(), whose exact
  // wording is up to the standard library.
  const std::filesystem::filesystem_error folder_error(
      "cannot open", std::filesystem::path("TEMPRINT.FIL"), std::make_error_code(std::errc::permission_denied));
  struct Case {
    std::exception_ptr error;
    const char* left_undone;
    std::string line;
  } cases[] = {
      {thrown(InputEnded()), "no corrected deck was saved",
       "talfixup: the input ended while a reply was awaited; no corrected deck was saved.\n"},
      // The file's own message says what was not written.
      {thrown(FileError("cannot write CONFIRM.FIL: No space left on device")), "nothing more was written",
       "talfixup: cannot write CONFIRM.FIL: No space left on device\n"},
      {thrown(folder_error), "nothing more was written",
       std::string("talfixup: a file or folder could not be used (") + folder_error.what() +
           "); nothing more was written.\n"},
      {thrown(std::bad_alloc()), "nothing more was written", "talfixup: out of memory; nothing more was written.\n"},
      {thrown(std::logic_error("index past the table")), "nothing more was written",
       "talfixup: stopped by an unexpected error (index past the table); nothing more was written.\n"},
      {thrown(7), "nothing more was written", "talfixup: stopped by an unexpected error; nothing more was written.\n"},
      // A program that writes nothing leaves the second half out.
      {thrown(7), nullptr, "talfixup: stopped by an unexpected error.\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(exit_notice("talfixup", c.error, c.left_undone), c.line);
}

// Serves only as an address to recognise. It must not really be called, since a terminate handler
// may not return.
void keep_going() {}

TEST(GuardedMain, PassesTheStatusOnOrEndsWithOneAndTheNotice) {
  const std::terminate_handler before = std::set_terminate(keep_going);
  // A 7 can be told from both 0 and the 1 that guarded_main returns after an exception.
  EXPECT_EQ(guarded_main("talgraph", "nothing more was written", [] { return 7; }), 7);
  ::testing::internal::CaptureStderr();
  const int status = guarded_main("talgraph", "nothing more was written", []() -> int { throw InputEnded(); });
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "talgraph: the input ended while a reply was awaited; nothing more was written.\n");
  EXPECT_EQ(status, 1);
  // The run's terminate handler goes with it.
  EXPECT_EQ(std::set_terminate(before), keep_going);
}

// A file error on another worker thread ends the run as one on the calling
// thread does, not through std::terminate.
TEST(GuardedMain, ExceptionOnAWorkerThreadEndsWithOneAndTheNotice) {
  ::testing::internal::CaptureStderr();
  const int status = guarded_main("talcheck", "nothing more was written", [] {
    WorkerPool pool(3);
    pool.run([](int worker) {
      if (worker == 2) throw FileError("cannot write COPYINDEX.CSV: No space left on device");
    });
    return 0;
  });
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "talcheck: cannot write COPYINDEX.CSV: No space left on device\n");
  EXPECT_EQ(status, 1);
}

}  // namespace
}  // namespace tal
