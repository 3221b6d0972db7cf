#include "common/files/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <utility>

namespace tal {

namespace {

constexpr std::size_t kLongestName = 16;

int open_lock_file(const std::filesystem::path& path) {
  const int flags = O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK;
  int fd = ::open(path.c_str(), O_RDWR | flags, 0644);
  // Another user's lock file is locked all the same through a reading open.
  if (fd < 0 && errno == EACCES) fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return -1;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return -1;
  }
  return fd;
}

LockHolder holder_in(int fd) {
  char text[64];
  const ssize_t got = ::pread(fd, text, sizeof text, 0);
  return got > 0 ? lock_holder_of(std::string_view(text, static_cast<std::size_t>(got))) : LockHolder{};
}

void write_holder(int fd, std::string_view program) {
  std::string text;
  for (const char c : program.substr(0, kLongestName)) {
    if (std::isalnum(static_cast<unsigned char>(c))) text += c;
  }
  text += " " + std::to_string(::getpid()) + "\n";
  if (::ftruncate(fd, 0) == 0) (void)!::pwrite(fd, text.data(), text.size(), 0);
}

}  // namespace

LockHolder lock_holder_of(std::string_view text) {
  const std::size_t blank = text.find(' ');
  if (blank == 0 || blank == std::string_view::npos || blank > kLongestName) return {};
  LockHolder holder;
  for (const char c : text.substr(0, blank)) {
    if (!std::isalnum(static_cast<unsigned char>(c))) return {};
    holder.program += c;
  }
  std::size_t at = blank + 1;
  long pid = 0;
  for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])) && at < blank + 11; ++at) {
    pid = pid * 10 + (text[at] - '0');
  }
  if (at == blank + 1 || at >= text.size() || text[at] != '\n' || pid <= 0 || pid > 0x7fffffff) return {};
  holder.pid = static_cast<pid_t>(pid);
  return holder;
}

FolderLock::FolderLock(FolderLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

FolderLock::~FolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

FolderLock::Outcome FolderLock::try_take(const std::filesystem::path& folder, std::string_view program) {
  const int fd = open_lock_file(folder / std::string(kFolderLockFile));
  if (fd < 0) return {.lock = FolderLock(), .holder = {}};
  int result = 0;
  while ((result = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
  }
  if (result == 0) {
    write_holder(fd, program);
    return {.lock = FolderLock(fd), .holder = {}};
  }
  const int error = errno;
  Outcome outcome;
  if (error == EWOULDBLOCK) {
    outcome.holder = holder_in(fd);
  } else {
    outcome.lock = FolderLock();  // a file system without locks
  }
  ::close(fd);
  return outcome;
}

}  // namespace tal
