#include "common/files/file_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>

#include "common/files/faulty_file_system.h"
#include "tests/test_folder.h"

namespace tal {
namespace {

using testing::TestFolder;
namespace fs = std::filesystem;

// The failure a call throws.
template <typename Call>
FileSystemError failure_of(Call call) {
  // An exception of another type is not caught here and fails the test on its own.
  try {
    call();
  } catch (const FileSystemError& error) {
    return error;
  }
  ADD_FAILURE() << "no failure";
  // Number 0 belongs to no error, so the caller's comparison with a real number fails as well,
  // after the failure already noted.
  return FileSystemError(FileOperation::kOpen, 0);
}

std::string read_all(FileSystem& files, const fs::path& path) {
  const int file = files.open_for_reading(path);
  std::string text;
  char block[3];
  // A read may give less than a full block, so the loop stops at 0 and not at a short read: "0123"
  // arrives as 3 bytes, then 1, then 0.
  for (std::size_t got; (got = files.read(file, block)) > 0;) text.append(block, got);
  files.close(file);
  return text;
}

TEST(SystemFileSystem, WritesRenamesListsAndRemovesAFile) {
  TestFolder folder;
  SystemFileSystem files;
  const int file = files.create_exclusive(folder / "NEW.TMP", 0666);
  files.write(file, "0123456789");
  // Cuts the 10 bytes to 4, leaving "0123". The file is open for appending, so a later write would
  // go to the new end.
  files.truncate(file, 4);
  files.sync(file);
  EXPECT_EQ(files.status(file).size, 4u);
  // The file was created with 0666 less the process's mask, so an exact 0640 shows that the bits
  // were set afterwards. Owner and group stay 0 here, which skips the change of owner even for
  // root.
  files.copy_permissions(file, FileStatus{.permissions = 0640});
  files.close(file);
  files.rename(folder / "NEW.TMP", folder / "PRINT.FIL");
  EXPECT_EQ(files.list(folder.path()), std::vector<std::string>{"PRINT.FIL"});
  const FileStatus status = files.status(folder / "PRINT.FIL");
  EXPECT_EQ(status.kind, FileKind::kRegular);
  EXPECT_EQ(status.permissions, 0640u);
  EXPECT_EQ(status.links, 1u);
  // Read back in blocks smaller than the file.
  EXPECT_EQ(read_all(files, folder / "PRINT.FIL"), "0123");
  const int more = files.open_for_append(folder / "PRINT.FIL");
  files.write(more, "45");
  files.close(more);
  EXPECT_EQ(read_all(files, folder / "PRINT.FIL"), "012345");
  files.unlink(folder / "PRINT.FIL");
  EXPECT_TRUE(files.list(folder.path()).empty());
}

TEST(SystemFileSystem, MakesAndRemovesAFolder) {
  TestFolder folder;
  SystemFileSystem files;
  files.make_folder(folder / "SCANS", 0700);
  const FileStatus status = files.status(folder / "SCANS");
  EXPECT_EQ(status.kind, FileKind::kFolder);
  EXPECT_EQ(status.permissions & 0700, 0700u);
  files.remove_folder(folder / "SCANS");
  EXPECT_TRUE(files.list(folder.path()).empty());
}

TEST(SystemFileSystem, LinksAreStatedAsLinksAndNotWrittenThrough) {
  TestFolder folder;
  folder.write("TARGET", "precious");
  fs::create_symlink(folder / "TARGET", folder / "LINK");
  SystemFileSystem files;
  EXPECT_EQ(files.status(folder / "LINK").kind, FileKind::kLink);
  EXPECT_EQ(files.target_status(folder / "LINK").kind, FileKind::kRegular);
  EXPECT_EQ(failure_of([&] { files.open_for_append(folder / "LINK"); }).number(), ELOOP);
  // The name is taken by the link itself, so creation fails without a look at what the link leads
  // to.
  EXPECT_EQ(failure_of([&] { files.create_exclusive(folder / "LINK", 0666); }).number(), EEXIST);
  EXPECT_EQ(folder.read("TARGET"), "precious");
}

TEST(SystemFileSystem, FailuresCarryTheErrorNumberAndTheOperation) {
  TestFolder folder;
  fs::create_directory(folder / "FOLDER");
  SystemFileSystem files;
  const struct {
    std::function<void()> call;
    FileOperation operation;
    int number;
    bool missing;
  } cases[] = {
      {[&] { files.open_for_reading(folder / "NONE.DOC"); }, FileOperation::kOpen, ENOENT, true},
      {[&] { files.status(folder / "NONE.DOC" / "X"); }, FileOperation::kStatus, ENOENT, true},
      {[&] { files.create_exclusive(folder / "FOLDER", 0666); }, FileOperation::kCreate, EEXIST, false},
      {[&] { files.unlink(folder / "FOLDER"); }, FileOperation::kUnlink, EISDIR, false},
      {[&] { files.rename(folder / "NONE.DOC", folder / "B"); }, FileOperation::kRename, ENOENT, true},
      {[&] { files.list(folder / "NONE"); }, FileOperation::kList, ENOENT, true},
      {[&] { files.make_folder(folder / "FOLDER", 0777); }, FileOperation::kMakeFolder, EEXIST, false},
      {[&] { files.remove_folder(folder / "NONE"); }, FileOperation::kRemoveFolder, ENOENT, true},
      {[&] { files.remove_folder(folder.path()); }, FileOperation::kRemoveFolder, ENOTEMPTY, false},
      {[&] {
         const int opened = files.open_for_reading(folder / "FOLDER");
         char byte;
         try {
           files.read(opened, std::span(&byte, 1));
         } catch (...) {
           files.close(opened);
           throw;
         }
       },
       FileOperation::kRead, EISDIR, false},
  };
  for (const auto& c : cases) {
    const FileSystemError error = failure_of(c.call);
    EXPECT_EQ(error.operation(), c.operation);
    EXPECT_EQ(error.number(), c.number);
    EXPECT_EQ(error.missing(), c.missing);
    EXPECT_STREQ(error.what(), std::strerror(c.number));
  }
}

TEST(FaultyFileSystem, AFullDiskTakesWhatFitsThenRefusesEveryWrite) {
  TestFolder folder;
  FaultyFileSystem files;
  // Room for 5 bytes: "abc" takes 3, "defg" gets "de" in and then throws, and "h" finds no room at
  // all. The file ends as "abcde".
  files.fill_disk_after(5);
  const int file = files.create_exclusive(folder / "F", 0666);
  files.write(file, "abc");
  const FileSystemError full = failure_of([&] { files.write(file, "defg"); });
  EXPECT_EQ(full.number(), ENOSPC);
  EXPECT_EQ(full.operation(), FileOperation::kWrite);
  EXPECT_EQ(failure_of([&] { files.write(file, "h"); }).number(), ENOSPC);
  // An empty write needs no room and so passes even on the full disk.
  files.write(file, "");
  files.close(file);
  EXPECT_EQ(folder.read("F"), "abcde");
}

TEST(FaultyFileSystem, TheNthWriteFailsAndOnlyIt) {
  TestFolder folder;
  FaultyFileSystem files;
  // Writes are counted from 1, so "a" passes and "b" fails. None of "b" reaches the file, and "c"
  // follows "a" directly.
  files.fail_write(2, EIO);
  const int file = files.create_exclusive(folder / "F", 0666);
  files.write(file, "a");
  EXPECT_EQ(failure_of([&] { files.write(file, "b"); }).number(), EIO);
  files.write(file, "c");
  files.close(file);
  EXPECT_EQ(folder.read("F"), "ac");
}

}  // namespace
}  // namespace tal
