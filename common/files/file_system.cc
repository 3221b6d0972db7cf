#include "common/files/file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

namespace tal {

// runtime_error copies the text at once, which matters because strerror may reuse its buffer at
// the next call.
FileSystemError::FileSystemError(FileOperation operation, int number)
    : std::runtime_error(std::strerror(number)), operation_(operation), number_(number) {}

// ENOTDIR means that a part of the path is not a folder, and ENAMETOOLONG that no file can bear
// the name. A refusal such as EACCES does not count, as the file may well be there.
bool FileSystemError::missing() const { return number_ == ENOENT || number_ == ENOTDIR || number_ == ENAMETOOLONG; }

namespace {

// An error number of 0 would read as success, so EIO is thrown in its place.
[[noreturn]] void failed(FileOperation operation) { throw FileSystemError(operation, errno != 0 ? errno : EIO); }

// A call's result, or the failure it set in errno.
int checked(int result, FileOperation operation) {
  if (result < 0) failed(operation);
  return result;
}

// Opens with O_NONBLOCK, then turns it off for the reads and writes.
int open_without_waiting(const std::filesystem::path& path, int flags) {
  const int fd = checked(::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC), FileOperation::kOpen);
  const int now = ::fcntl(fd, F_GETFL);
  // The flags are read and put back with one bit cleared, so that O_APPEND stays set for
  // open_for_append.
  if (now < 0 || ::fcntl(fd, F_SETFL, now & ~O_NONBLOCK) != 0) {
    // Kept before the close, which may change errno.
    const int error = errno;
    ::close(fd);
    throw FileSystemError(FileOperation::kOpen, error);
  }
  return fd;
}

// Pipes, devices and sockets come out as kOther. kLink can come only from lstat, since stat
// follows links.
FileKind kind_of(mode_t mode) {
  if (S_ISREG(mode)) return FileKind::kRegular;
  if (S_ISDIR(mode)) return FileKind::kFolder;
  if (S_ISLNK(mode)) return FileKind::kLink;
  return FileKind::kOther;
}

FileStatus status_of(const struct stat& info) {
  // The cast goes to the clock's own unit and cuts off what is finer: with a clock of
  // microseconds, 1.000001999 s becomes 1.000001 s.
  const auto since_epoch = std::chrono::seconds(info.st_mtim.tv_sec) + std::chrono::nanoseconds(info.st_mtim.tv_nsec);
  return {.kind = kind_of(info.st_mode),
          .permissions = static_cast<mode_t>(info.st_mode & 07777),
          .size = static_cast<std::uintmax_t>(info.st_size),
          .links = static_cast<std::uintmax_t>(info.st_nlink),
          .owner = info.st_uid,
          .group = info.st_gid,
          .modified = std::chrono::system_clock::time_point(
              std::chrono::duration_cast<std::chrono::system_clock::duration>(since_epoch))};
}

// Lets list() close the folder on its throwing path too; unique_ptr does not call it for a null
// pointer.
struct FolderCloser {
  void operator()(DIR* folder) const { ::closedir(folder); }
};

}  // namespace

int SystemFileSystem::open_for_reading(const std::filesystem::path& path) {
  return open_without_waiting(path, O_RDONLY);
}

// O_APPEND moves each write to the current end of the file, even when another process has added
// text in between. O_NOFOLLOW looks at the last part of the path only; links among the folders
// above are followed.
int SystemFileSystem::open_for_append(const std::filesystem::path& path) {
  return open_without_waiting(path, O_WRONLY | O_APPEND | O_NOFOLLOW);
}

// O_CREAT with O_EXCL checks and creates in one step, so two processes cannot both get the same
// name.
int SystemFileSystem::create_exclusive(const std::filesystem::path& path, mode_t permissions) {
  return checked(::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, permissions),
                 FileOperation::kCreate);
}

int SystemFileSystem::open_folder(const std::filesystem::path& path) {
  return checked(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC), FileOperation::kOpen);
}

std::size_t SystemFileSystem::read(int file, std::span<char> bytes) {
  for (;;) {
    const ssize_t got = ::read(file, bytes.data(), bytes.size());
    if (got >= 0) return static_cast<std::size_t>(got);
    if (errno != EINTR) failed(FileOperation::kRead);
  }
}

// The system may take only part: if 4 of 10 bytes go out, the next turn offers the other 6. When a
// later turn throws, the earlier part is already in the file, and the caller has to cut it back.
void SystemFileSystem::write(int file, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(file, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      failed(FileOperation::kWrite);
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

// On Linux this does not promise that the file's name is on the disk; that takes a sync of its
// folder.
void SystemFileSystem::sync(int file) { checked(::fsync(file), FileOperation::kSync); }

void SystemFileSystem::start_writing_out(int file) noexcept {
#ifdef __linux__
  // The whole file's dirty pages start to go out; a failure shows at the sync.
  (void)::sync_file_range(file, 0, 0, SYNC_FILE_RANGE_WRITE);
#else
  (void)file;
#endif
}

void SystemFileSystem::sync_file_system(int folder) {
#ifdef __linux__
  checked(::syncfs(folder), FileOperation::kSync);
#else
  (void)folder;
  ::sync();
#endif
}

// Not tried again on EINTR: Linux has released the number by then, and a second close could hit a
// file just opened under it.
void SystemFileSystem::close(int file) { checked(::close(file), FileOperation::kClose); }

void SystemFileSystem::truncate(int file, std::uintmax_t length) {
  checked(::ftruncate(file, static_cast<off_t>(length)), FileOperation::kTruncate);
}

// An existing `to` is replaced in one step, so a reader finds the old file or the new one. Both
// names must lie on one file system (EXDEV otherwise).
void SystemFileSystem::rename(const std::filesystem::path& from, const std::filesystem::path& to) {
  checked(::rename(from.c_str(), to.c_str()), FileOperation::kRename);
}

void SystemFileSystem::unlink(const std::filesystem::path& path) {
  checked(::unlink(path.c_str()), FileOperation::kUnlink);
}

FileStatus SystemFileSystem::status(const std::filesystem::path& path) {
  struct stat info {};
  checked(::lstat(path.c_str(), &info), FileOperation::kStatus);
  return status_of(info);
}

FileStatus SystemFileSystem::target_status(const std::filesystem::path& path) {
  struct stat info {};
  checked(::stat(path.c_str(), &info), FileOperation::kStatus);
  return status_of(info);
}

FileStatus SystemFileSystem::status(int file) {
  struct stat info {};
  checked(::fstat(file, &info), FileOperation::kStatus);
  return status_of(info);
}

std::vector<std::string> SystemFileSystem::list(const std::filesystem::path& folder) {
  std::unique_ptr<DIR, FolderCloser> opened(::opendir(folder.c_str()));
  if (!opened) failed(FileOperation::kList);
  std::vector<std::string> names;
  for (;;) {
    // readdir returns null both at the end and on a failure, and errno alone tells them apart, so
    // it is cleared before each call.
    errno = 0;
    const dirent* entry = ::readdir(opened.get());
    if (entry == nullptr) break;
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
  }
  if (errno != 0) failed(FileOperation::kList);
  return names;
}

void SystemFileSystem::make_folder(const std::filesystem::path& path, mode_t permissions) {
  checked(::mkdir(path.c_str(), permissions), FileOperation::kMakeFolder);
}

void SystemFileSystem::remove_folder(const std::filesystem::path& path) {
  checked(::rmdir(path.c_str()), FileOperation::kRemoveFolder);
}

void SystemFileSystem::copy_permissions(int file, const FileStatus& from) {
  // The owner when root writes another's file (which may fail), then the
  // permission bits, which a change of owner would clear.
  if (::geteuid() == 0 && (from.owner != 0 || from.group != 0)) (void)::fchown(file, from.owner, from.group);
  // Special bits are not passed on: 04755 gives 0755. Unlike the mode at creation, this one is not
  // cut by the process's mask.
  checked(::fchmod(file, from.permissions & 0777), FileOperation::kPermissions);
}

FileSystem& system_files() {
  static SystemFileSystem files;
  return files;
}

// A folder counts as well. A failure of another kind, such as no right to search a folder on the
// way, also gives false.
bool file_exists(FileSystem& files, const std::filesystem::path& path) {
  try {
    files.target_status(path);
    return true;
  } catch (const FileSystemError&) {
    return false;
  }
}

void close_quietly(FileSystem& files, int file) noexcept {
  try {
    files.close(file);
  } catch (const FileSystemError&) {
  }
}

}  // namespace tal
