// The one way the suite reaches the disk: every open, read, write, sync,
// rename and removal of the file layer, and every folder it makes, goes
// through a FileSystem, which the session holds beside its console and
// clock. Every call that fails throws FileSystemError with the system's
// error number and the operation; the layers above turn it into their own
// messages. The real one makes the system's calls; a test may give a run
// one that fails on purpose (faulty_file_system.h).
//
// Files are referred to by the small numbers the system gives them. Only
// the undoing of unfinished writes by an ending signal bypasses this layer
// (unfinished_writes.h): a signal handler may make plain system calls only.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tal {

enum class FileOperation {
  kOpen,
  kCreate,
  kRead,
  kWrite,
  kSync,
  kClose,
  kRename,
  kUnlink,
  kTruncate,
  kStatus,
  kList,
  kPermissions,
  kMakeFolder,
  kRemoveFolder,
};

// The one failure of the file system: what() is the system's words for the
// error number ("No space left on device").
class FileSystemError : public std::runtime_error {
 public:
  FileSystemError(FileOperation operation, int number);
  FileOperation operation() const { return operation_; }
  int number() const { return number_; }
  // The name leads to no file at all.
  bool missing() const;

 private:
  FileOperation operation_;
  int number_;
};

enum class FileKind { kRegular, kFolder, kLink, kOther };

struct FileStatus {
  FileKind kind = FileKind::kOther;
  mode_t permissions = 0;  // the mode's permission bits (07777)
  std::uintmax_t size = 0;
  std::uintmax_t links = 1;  // the names the file has
  uid_t owner = 0;
  gid_t group = 0;
  std::chrono::system_clock::time_point modified{};
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // Opens a file for reading without waiting: a named pipe that no program
  // writes to would otherwise hold the open for ever. Reads wait as usual.
  virtual int open_for_reading(const std::filesystem::path& path) = 0;
  // Opens an existing file for writing at its end, without waiting (a pipe
  // with no reader fails with ENXIO). A symbolic link is not followed
  // (ELOOP).
  virtual int open_for_append(const std::filesystem::path& path) = 0;
  // Creates a file of that name for writing at its end; any name that
  // exists, a link included, fails with EEXIST. `permissions` before the
  // process's mask.
  virtual int create_exclusive(const std::filesystem::path& path, mode_t permissions = 0666) = 0;
  // Opens a folder, for syncing it.
  virtual int open_folder(const std::filesystem::path& path) = 0;

  // Up to bytes.size() bytes into `bytes`: how many, 0 at the end.
  virtual std::size_t read(int file, std::span<char> bytes) = 0;
  // Every byte, or a throw (a full disk shows as ENOSPC, a file-size limit
  // as EFBIG).
  virtual void write(int file, std::string_view bytes) = 0;
  // Brings the file's text to the disk.
  virtual void sync(int file) = 0;
  // Starts bringing what is written so far to the disk without waiting, so
  // that a sync of a long streamed file later waits only for its tail. A
  // hint: nothing fails, and a file system may do nothing.
  virtual void start_writing_out(int /*file*/) noexcept {}
  // Brings everything written on the file system of an open folder to the
  // disk at once.
  virtual void sync_file_system(int folder) = 0;
  virtual void close(int file) = 0;
  virtual void truncate(int file, std::uintmax_t length) = 0;

  virtual void rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
  // Removes a name; a folder is refused.
  virtual void unlink(const std::filesystem::path& path) = 0;
  // The name itself: a symbolic link is not followed.
  virtual FileStatus status(const std::filesystem::path& path) = 0;
  // The file a name leads to, through any symbolic links.
  virtual FileStatus target_status(const std::filesystem::path& path) = 0;
  virtual FileStatus status(int file) = 0;
  // The names a folder holds, "." and ".." left out.
  virtual std::vector<std::string> list(const std::filesystem::path& folder) = 0;
  // Makes a folder of that name; any name that exists, a link included,
  // fails with EEXIST. `permissions` before the process's mask.
  virtual void make_folder(const std::filesystem::path& path, mode_t permissions = 0777) = 0;
  // Removes a folder, which must be empty.
  virtual void remove_folder(const std::filesystem::path& path) = 0;
  // Gives the open file the owner (where the process may, as root) and
  // then the permission bits of `from`.
  virtual void copy_permissions(int file, const FileStatus& from) = 0;
};

// The system's own calls.
class SystemFileSystem : public FileSystem {
 public:
  int open_for_reading(const std::filesystem::path& path) override;
  int open_for_append(const std::filesystem::path& path) override;
  int create_exclusive(const std::filesystem::path& path, mode_t permissions) override;
  int open_folder(const std::filesystem::path& path) override;
  std::size_t read(int file, std::span<char> bytes) override;
  void write(int file, std::string_view bytes) override;
  void sync(int file) override;
  void start_writing_out(int file) noexcept override;
  void sync_file_system(int folder) override;
  void close(int file) override;
  void truncate(int file, std::uintmax_t length) override;
  void rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
  void unlink(const std::filesystem::path& path) override;
  FileStatus status(const std::filesystem::path& path) override;
  FileStatus target_status(const std::filesystem::path& path) override;
  FileStatus status(int file) override;
  std::vector<std::string> list(const std::filesystem::path& folder) override;
  void make_folder(const std::filesystem::path& path, mode_t permissions) override;
  void remove_folder(const std::filesystem::path& path) override;
  void copy_permissions(int file, const FileStatus& from) override;
};

// The system's file system, for every run that is given no other. It holds
// no state of its own.
FileSystem& system_files();

// Whether a name leads to a file (a link to nothing does not).
bool file_exists(FileSystem& files, const std::filesystem::path& path);

// Closes a file on a path that is already failing or being undone, where a
// second failure has nothing to add.
void close_quietly(FileSystem& files, int file) noexcept;

}  // namespace tal
