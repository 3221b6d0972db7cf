#include "common/files/folder_lock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/test_folder.h"

namespace tal {
namespace {

using testing::TestFolder;
namespace fs = std::filesystem;

TEST(FolderLock, OneHolderAtATimeWhoNamesItself) {
  TestFolder folder;
  FolderLock::Outcome first = FolderLock::try_take(folder.path(), "talitems");
  ASSERT_TRUE(first.lock && first.lock->held());
  const FolderLock::Outcome second = FolderLock::try_take(folder.path(), "talcheck");
  EXPECT_FALSE(second.lock);
  EXPECT_EQ(second.holder, (LockHolder{"talitems", ::getpid()}));
  first.lock.reset();
  EXPECT_TRUE(FolderLock::try_take(folder.path(), "talcheck").lock->held());
}

// The system lets the lock go however the holder ends: a process killed
// outright holds nothing.
TEST(FolderLock, GoesWithAKilledProcess) {
  TestFolder folder;
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    const FolderLock::Outcome taken = FolderLock::try_take(folder.path(), "talgraph");
    (void)!::write(ready[1], taken.lock && taken.lock->held() ? "y" : "n", 1);
    ::pause();
    ::_exit(0);
  }
  char answer = 0;
  ASSERT_EQ(::read(ready[0], &answer, 1), 1);
  ASSERT_EQ(answer, 'y');
  EXPECT_EQ(FolderLock::try_take(folder.path(), "tl").holder, (LockHolder{"talgraph", child}));
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  EXPECT_TRUE(FolderLock::try_take(folder.path(), "tl").lock->held());
  ::close(ready[0]);
  ::close(ready[1]);
}

// A lock file that is a link or a folder is not used, and the program
// works without the lock; nothing is written through the link.
TEST(FolderLock, APlantedNameIsNotFollowed) {
  TestFolder folder;
  TestFolder outside;
  outside.write("TARGET", "precious");
  fs::create_symlink(outside / "TARGET", folder / ".tallock");
  const FolderLock::Outcome through_link = FolderLock::try_take(folder.path(), "talveron");
  ASSERT_TRUE(through_link.lock);
  EXPECT_FALSE(through_link.lock->held());
  EXPECT_EQ(outside.read("TARGET"), "precious");
}

TEST(FolderLock, TheHolderIsReadOnlyFromWhatItWrote) {
  const struct {
    const char* text;
    LockHolder holder;
  } cases[] = {
      {"talitems 4711\n", {"talitems", 4711}},
      {"talitems 4711", {}},  // not yet written whole
      {"", {}},
      {"tal items 4711\n", {}},
      {"\x1b[2J 4711\n", {}},
      {"talitems 0\n", {}},
      {"talitems 99999999999\n", {}},
      {"averyveryverylongname 12\n", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(lock_holder_of(c.text), c.holder) << c.text;
}

}  // namespace
}  // namespace tal
