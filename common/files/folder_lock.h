// One writer per folder: a program that writes reports in a folder holds
// its lock, an advisory lock (flock) on the file ".tallock" there, which
// the system lets go however the process ends, kill -9 included. The
// holder writes its program's name and process number into the file, so
// that another program that would write there can say whom it waits for.
//
// The lock file goes with the process (close-on-exec), so the menu program
// that a program hands over to holds nothing. A folder where the file
// cannot be opened (one the operator may not write in, a ".tallock" that is
// a link or a folder) is worked in without the lock: nothing can be written
// there by the suite anyway, or the name was planted.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tal {

// Whoever holds a folder's lock, as it wrote itself into the file: an empty
// program name when it has not yet written it.
struct LockHolder {
  std::string program;
  pid_t pid = 0;
  bool operator==(const LockHolder&) const = default;
};

class FolderLock {
 public:
  // Holds nothing.
  FolderLock() = default;
  FolderLock(FolderLock&& other) noexcept;
  FolderLock& operator=(FolderLock&& other) noexcept;
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  ~FolderLock();

  struct Outcome;
  // One try, without waiting: the lock for `program` (holding nothing where
  // the lock file cannot be used, as above), or whoever holds it now.
  static Outcome try_take(const std::filesystem::path& folder, std::string_view program);

  bool held() const { return fd_ >= 0; }

 private:
  explicit FolderLock(int fd) : fd_(fd) {}
  int fd_ = -1;
};

struct FolderLock::Outcome {
  std::optional<FolderLock> lock;
  LockHolder holder;  // when there is no lock
};

// The name of the lock file in a folder.
inline constexpr std::string_view kFolderLockFile = ".tallock";

// The holder as the lock file's text tells it ("talitems 4711"): a name
// of letters and digits, at most 16 of them, and a number; nothing else
// counts.
LockHolder lock_holder_of(std::string_view text);

}  // namespace tal
