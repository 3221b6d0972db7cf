// Every way out of a program run as a process: one line on standard error
// that says what happened and what was left undone, and a status that is
// not 0.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <cstdlib>
#include <ostream>
#include <string>

#include "tests/child_process.h"
#include "tests/test_folder.h"

namespace tal::testing {
namespace {

struct WayOut {
  std::string reply;   // the way out the test program takes
  int signal;          // the signal it ends by, or 0 for status 1
  std::string notice;  // the whole of standard error
};

// Tests name the way alone.
void PrintTo(const WayOut& way, std::ostream* out) { *out << way.reply; }

const WayOut kWaysOut[] = {
    {"throw", 0, "exit_trial: stopped by an unexpected error; nothing more was written.\n"},
    {"error", 0, "exit_trial: stopped by an unexpected error (a fault planted by the test); nothing more was written.\n"},
    {"memory", 0, "exit_trial: out of memory; nothing more was written.\n"},
    {"terminate", SIGABRT,
     "exit_trial: stopped by an internal fault (std::terminate: a fault planted by the test); "
     "nothing more was written.\n"},
    {"abort", SIGABRT, "exit_trial: ended by abort() (SIGABRT); nothing more was written.\n"},
};

class WayOutOfAProcess : public ::testing::TestWithParam<WayOut> {};

TEST_P(WayOutOfAProcess, SaysItOnceAndEndsNotZero) {
  const WayOut& way = GetParam();
  TestFolder folder;
  ChildProcess child(folder, "exit_trial");
  ASSERT_TRUE(child.started());
  child.send(way.reply + "\n");
  const ChildEnd end = child.finish();
  EXPECT_FALSE(end.timed_out);
  if (way.signal != 0) {
    EXPECT_EQ(end.signal, way.signal);
  } else {
    EXPECT_TRUE(end.exited(1)) << "status " << end.status << ", signal " << end.signal;
  }
  EXPECT_EQ(child.err, way.notice);
}

INSTANTIATE_TEST_SUITE_P(EveryWay, WayOutOfAProcess, ::testing::ValuesIn(kWaysOut),
                         [](const auto& info) { return info.param.reply; });

struct Program {
  std::string name;
  std::string left_undone;
};

// Tests name the program alone.
void PrintTo(const Program& program, std::ostream* out) { *out << program.name; }

const Program kPrograms[] = {
    {"talveron", "nothing more was written"}, {"talitems", "nothing more was written"},
    {"talcheck", "nothing more was written"}, {"talfixup", "no corrected deck was saved"},
    {"talgraph", "nothing more was written"}, {"talscan", "nothing more was written"},
};

class StartedInADeletedFolder : public ::testing::TestWithParam<Program> {};

// The folder is removed by the shell that then becomes the program, so the
// program starts in it already gone.
TEST_P(StartedInADeletedFolder, SaysSoInOneLineAndEndsWithStatusOne) {
  const Program& program = GetParam();
  TestFolder folder;
  fs::create_directories(folder / "bin");
  fs::copy_file(fs::path(TAL_BIN_DIR) / program.name, folder / "bin" / program.name);
  fs::create_directories(folder / "work");
  const std::string command = "cd '" + folder.path().string() + "/work' && rmdir ../work && PATH=/nonexistent exec '" +
                              (folder / "bin" / program.name).string() + "' </dev/null >'" +
                              (folder / "stdout").string() + "' 2>'" + (folder / "stderr").string() + "'";
  const int raw = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(raw));
  EXPECT_EQ(WEXITSTATUS(raw), 1);
  EXPECT_EQ(folder.read("stderr"), program.name +
                                       ": the working folder was deleted or cannot be reached (No such file or "
                                       "directory); " +
                                       program.left_undone + ".\n");
  EXPECT_EQ(folder.read("stdout"), "");
}

INSTANTIATE_TEST_SUITE_P(EveryProgram, StartedInADeletedFolder, ::testing::ValuesIn(kPrograms),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace tal::testing
