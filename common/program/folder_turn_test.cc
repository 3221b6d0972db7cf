#include "common/program/folder_turn.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "common/console/memory_console.h"
#include "tests/test_folder.h"

namespace tal {
namespace {

using testing::TestFolder;

// Another program holds the folder: the screen names it, and the lock is
// taken once it lets go, the replies untouched for the program's own
// prompts.
TEST(FolderTurn, WaitsForTheProgramWritingInTheFolder) {
  TestFolder folder;
  FolderLock::Outcome held = FolderLock::try_take(folder.path(), "talgraph");
  ASSERT_TRUE(held.lock && held.lock->held());
  MemoryConsole console({"2", "DECK.DOC"});
  const auto started = std::chrono::steady_clock::now();
  std::thread holder([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    held.lock.reset();
  });
  const std::optional<FolderLock> lock = wait_for_folder(console, folder.path(), "talitems");
  holder.join();
  EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(500));
  ASSERT_TRUE(lock && lock->held());
  EXPECT_NE(console.transcript().find("talgraph is writing in this folder (process " + std::to_string(::getpid()) +
                                      ").\nWaiting for it to end (Ctrl-C gives up)..."),
            std::string::npos)
      << console.transcript();
  EXPECT_EQ(console.replies_left(), 2u);
  EXPECT_EQ(FolderLock::try_take(folder.path(), "tl").holder, (LockHolder{"talitems", ::getpid()}));
}

TEST(FolderTurn, AFreeFolderIsTakenWithoutAWord) {
  TestFolder folder;
  MemoryConsole console;
  EXPECT_TRUE(wait_for_folder(console, folder.path(), "talveron")->held());
  EXPECT_EQ(console.transcript(), "");
}

}  // namespace
}  // namespace tal
