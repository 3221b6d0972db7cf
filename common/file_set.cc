#include "common/file_set.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>
#include <utility>

#include "common/temporary_files.h"
#include "common/unfinished_writes.h"

namespace tal {

namespace fs = std::filesystem;

namespace {

std::string named(const char* action, const fs::path& path, const std::string& reason) {
  return std::string(action) + " " + path.filename().string() + ": " + reason;
}

std::string failure(const char* action, const fs::path& path, int error) {
  return named(action, path, std::strerror(error));
}

const char* action_of(WriteMode mode) { return mode == WriteMode::kReplace ? "cannot replace" : "cannot write"; }

// Writes every byte: 0, or the errno of the first failure (a full disk
// shows as ENOSPC, a file-size limit as EFBIG).
int write_all(int fd, std::span<const std::string_view> pieces) {
  for (std::string_view bytes : pieces) {
    while (!bytes.empty()) {
      const ssize_t written = ::write(fd, bytes.data(), bytes.size());
      if (written < 0) {
        if (errno == EINTR) continue;
        return errno;
      }
      bytes.remove_prefix(static_cast<std::size_t>(written));
    }
  }
  return 0;
}

// Opens without waiting: a named pipe that no program reads would otherwise
// hold the open for ever (one with no reader then fails with ENXIO). Writes
// wait as usual.
int open_without_waiting(const fs::path& path, int flags) {
  const int fd = ::open(path.c_str(), flags | O_NONBLOCK);
  if (fd < 0) return fd;
  const int now = ::fcntl(fd, F_GETFL);
  if (now < 0 || ::fcntl(fd, F_SETFL, now & ~O_NONBLOCK) != 0) {
    const int error = errno;
    ::close(fd);
    errno = error;
    return -1;
  }
  return fd;
}

// Opens the file at its end, creating it when missing; `created` tells
// whether this call created it. A symbolic link is not followed.
int open_for_append(const fs::path& path, bool& created) {
  constexpr int kFlags = O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC;
  // A second try covers a file that appears between the two opens.
  for (int attempt = 0; attempt < 2; ++attempt) {
    const int fd = open_without_waiting(path, kFlags);
    if (fd >= 0 || errno != ENOENT) return fd;
    const int made = ::open(path.c_str(), kFlags | O_CREAT | O_EXCL, 0666);
    if (made >= 0 || errno != EEXIST) {
      created = made >= 0;
      return made;
    }
  }
  return -1;
}

// The folders of the paths, each once.
std::vector<fs::path> folders_of(const std::vector<fs::path>& paths) {
  std::vector<fs::path> folders;
  for (const fs::path& path : paths) {
    fs::path folder = path.parent_path();
    if (folder.empty()) folder = ".";
    if (std::find(folders.begin(), folders.end(), folder) == folders.end()) folders.push_back(std::move(folder));
  }
  return folders;
}

constexpr std::size_t kSyncedOneByOne = 8;

// Brings what was written in the folder's file system to the disk, all
// files at once: 0, or the errno of a failure. File systems that cannot be
// synced keep the files all the same.
int sync_file_system(const fs::path& folder) {
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return 0;
#ifdef __linux__
  int error = ::syncfs(dir) == 0 ? 0 : errno;
#else
  ::sync();
  int error = 0;
#endif
  ::close(dir);
  return error == EINVAL || error == EROFS ? 0 : error;
}

// Makes the renames in the folder last through a power failure; a folder
// that cannot be synced keeps the renames all the same.
void sync_folder(const fs::path& folder) {
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return;
  ::fsync(dir);
  ::close(dir);
}

// The ending signals wait while it lives.
class EndingSignalsHeld {
 public:
  EndingSignalsHeld() {
    sigset_t ending;
    sigemptyset(&ending);
    for (const int signal_number : {SIGINT, SIGTERM, SIGQUIT, SIGHUP}) sigaddset(&ending, signal_number);
    ::sigprocmask(SIG_BLOCK, &ending, &previous_);
  }
  ~EndingSignalsHeld() { ::sigprocmask(SIG_SETMASK, &previous_, nullptr); }
  EndingSignalsHeld(const EndingSignalsHeld&) = delete;
  EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;

 private:
  sigset_t previous_{};
};

}  // namespace

void check_writable(const fs::path& path, WriteMode mode) {
  struct stat now {};
  if (::lstat(path.c_str(), &now) != 0) {
    if (errno == ENOENT) return;
    throw FileError(failure(action_of(mode), path, errno));
  }
  if (S_ISLNK(now.st_mode)) throw FileError(named(action_of(mode), path, "it is a symbolic link"));
  if (S_ISDIR(now.st_mode)) throw FileError(failure(action_of(mode), path, EISDIR));
  // The mode bits, not the open: whoever runs as root may open any file.
  if ((now.st_mode & 0222) == 0) throw FileError(named(action_of(mode), path, "it is read-only"));
}

// One file of the set. A replaced file is its temporary file, complete and
// closed; a file appended to is held open with its old length.
struct FileSet::Member {
  fs::path path;
  WriteMode mode;
  fs::path temporary;  // a replaced file's new text
  int temporary_slot = -1;
  int fd = -1;         // a file appended to
  bool regular = false;
  bool created = false;
  off_t old_length = 0;
  int append_slot = -1;
  int created_slot = -1;

  Member(fs::path p, WriteMode m) : path(std::move(p)), mode(m) {}
  Member(const Member&) = delete;
  Member& operator=(const Member&) = delete;
  ~Member() {
    if (fd >= 0) ::close(fd);
  }

  // Removes the temporary file, if any.
  void remove_temporary() noexcept {
    if (temporary.empty()) return;
    ::unlink(temporary.c_str());
    forget_temporary();
  }
  void forget_temporary() noexcept {
    unregister_temporary(std::exchange(temporary_slot, -1));
    temporary.clear();
  }
  // Cuts an append back (a file it created is removed): false when that
  // failed.
  bool undo_append() noexcept {
    if (fd < 0) return true;
    bool undone = true;
    if (created) {
      ::unlink(path.c_str());
    } else if (regular) {
      undone = ::ftruncate(fd, old_length) == 0;
    }
    finish_append();
    return undone;
  }
  // Brings the member's text to the disk: 0, or the errno of a failure.
  // Files that cannot be synced (a pipe, a terminal) are written all the
  // same.
  int sync() const {
    const int fd = temporary.empty() ? this->fd : ::open(temporary.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return temporary.empty() ? 0 : errno;
    int error = ::fsync(fd) == 0 ? 0 : errno;
    if (!temporary.empty()) ::close(fd);
    return error == EINVAL || error == EROFS ? 0 : error;
  }
  void finish_append() noexcept {
    unregister_append(std::exchange(append_slot, -1));
    unregister_temporary(std::exchange(created_slot, -1));
    ::close(std::exchange(fd, -1));
  }
};

FileSet::FileSet() = default;
FileSet::~FileSet() { drop(); }

FileSet::Member* FileSet::member_for(const fs::path& path) {
  for (const std::unique_ptr<Member>& member : members_) {
    if (member->path == path) return member.get();
  }
  return nullptr;
}

void FileSet::fail(std::string message) {
  if (!drop()) message += " (it could not be cut back to its old length)";
  throw FileError(message);
}

bool FileSet::drop() noexcept {
  bool undone = true;
  for (auto it = members_.rbegin(); it != members_.rend(); ++it) {
    (*it)->remove_temporary();
    if (!(*it)->undo_append()) undone = false;
  }
  members_.clear();
  return undone;
}

void FileSet::write(const fs::path& path, WriteMode mode, std::span<const std::string_view> pieces) {
  Member* member = member_for(path);
  if (member != nullptr && member->mode == WriteMode::kAppend && mode == WriteMode::kReplace) {
    throw std::logic_error("a file appended to in a set is not replaced in it");
  }
  if (member == nullptr) {
    try {
      check_writable(path, mode);
    } catch (const FileError& error) {
      fail(error.what());
    }
    members_.push_back(std::make_unique<Member>(path, mode));
    member = members_.back().get();
  }
  int error = 0;
  if (mode == WriteMode::kReplace) {
    member->remove_temporary();
    struct stat old {};
    const bool existed = ::lstat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode);
    int fd = -1;
    error = EEXIST;
    for (int attempt = 0; attempt < 100 && error == EEXIST; ++attempt) {
      member->temporary = temporary_name(path);
      member->temporary_slot = register_temporary(member->temporary.c_str());
      if (member->temporary_slot < 0) {
        member->temporary.clear();
        fail(named("cannot replace", path, "too many files are being written at once"));
      }
      // O_EXCL with O_NOFOLLOW refuses any name that exists already, a
      // link included, so a planted link cannot redirect the write.
      fd = ::open(member->temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
      error = fd >= 0 ? 0 : errno;
      if (fd < 0) member->forget_temporary();
    }
    if (fd >= 0) {
      if (existed) {
        // The owner when root writes another's file (which may fail), then
        // the permission bits, which a change of owner would clear.
        if (::geteuid() == 0 && (old.st_uid != 0 || old.st_gid != 0)) (void)::fchown(fd, old.st_uid, old.st_gid);
        if (::fchmod(fd, old.st_mode & 0777) != 0) error = errno;
      }
      if (error == 0) error = write_all(fd, pieces);
      if (::close(fd) != 0 && error == 0) error = errno;
    }
    if (error != 0) fail(failure("cannot replace", path, error));
    return;
  }
  if (member->mode == WriteMode::kReplace) {
    // More text for a file the set replaces: at the end of its new text.
    const int fd = ::open(member->temporary.c_str(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC);
    error = fd >= 0 ? write_all(fd, pieces) : errno;
    if (fd >= 0 && ::close(fd) != 0 && error == 0) error = errno;
    if (error != 0) fail(failure("cannot replace", path, error));
    return;
  }
  if (member->fd < 0) {
    bool created = false;
    const int fd = open_for_append(path, created);
    if (fd < 0) {
      fail(errno == ELOOP ? named("cannot write", path, "it is a symbolic link") : failure("cannot write", path, errno));
    }
    struct stat before {};
    if (::fstat(fd, &before) != 0 || (S_ISREG(before.st_mode) && before.st_nlink > 1)) {
      const int fstat_error = errno;
      ::close(fd);
      if (created) ::unlink(path.c_str());
      fail(before.st_nlink > 1 ? named("cannot write", path, "it has another name (a hard link)")
                               : failure("cannot write", path, fstat_error));
    }
    member->fd = fd;
    member->created = created;
    member->regular = S_ISREG(before.st_mode);
    member->old_length = before.st_size;
    if (member->created) member->created_slot = register_temporary(member->path.c_str());
    if (member->regular) member->append_slot = register_append(member->fd, member->old_length);
    if ((member->created && member->created_slot < 0) || (member->regular && member->append_slot < 0)) {
      fail(named("cannot write", path, "too many files are being written at once"));
    }
  }
  error = write_all(member->fd, pieces);
  if (error != 0) fail(failure("cannot write", path, error));
}

void FileSet::commit() {
  if (members_.empty()) return;
  std::vector<fs::path> paths;
  std::vector<fs::path> replaced;
  for (const std::unique_ptr<Member>& member : members_) {
    paths.push_back(member->path);
    if (member->mode == WriteMode::kReplace) replaced.push_back(member->path);
  }
  // A few files are synced one by one, which costs no more than a sync of
  // their file system and spares whatever else waits to be written there;
  // many (the pictures of a long run of tables) in one sync of each file
  // system.
  if (members_.size() <= kSyncedOneByOne) {
    for (const std::unique_ptr<Member>& member : members_) {
      const int error = member->sync();
      if (error != 0) fail(failure("cannot write", member->path, error));
    }
  } else {
    for (const fs::path& folder : folders_of(paths)) {
      const int error = sync_file_system(folder);
      if (error != 0) fail(failure("cannot write", members_.front()->path, error));
    }
  }
  {
    const EndingSignalsHeld held;
    for (const std::unique_ptr<Member>& member : members_) {
      if (member->mode == WriteMode::kAppend) continue;
      if (::rename(member->temporary.c_str(), member->path.c_str()) != 0) {
        fail(failure("cannot replace", member->path, errno));
      }
      member->forget_temporary();
    }
    for (const std::unique_ptr<Member>& member : members_) {
      if (member->fd >= 0) member->finish_append();
    }
    members_.clear();
  }
  for (const fs::path& folder : folders_of(replaced)) sync_folder(folder);
}

}  // namespace tal
