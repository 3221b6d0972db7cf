#include "common/files/file_set.h"

#include <signal.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "common/files/temporary_files.h"
#include "common/files/unfinished_writes.h"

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

// Writes every piece; a full disk shows as ENOSPC, a file-size limit as
// EFBIG.
void write_all(FileSystem& files, int fd, std::span<const std::string_view> pieces) {
  for (std::string_view bytes : pieces) files.write(fd, bytes);
}

// Closes a file that was written: `error`, or the close's own failure when
// there was none before.
int closed(FileSystem& files, int fd, int error) {
  try {
    files.close(fd);
  } catch (const FileSystemError& problem) {
    if (error == 0) error = problem.number();
  }
  return error;
}

void unlink_quietly(FileSystem& files, const fs::path& path) noexcept {
  try {
    files.unlink(path);
  } catch (const FileSystemError&) {
  }
}

// Opens the file at its end, creating it when missing; `created` tells
// whether this call created it. A symbolic link is not followed.
int open_at_end(FileSystem& files, const fs::path& path, bool& created) {
  // A second try covers a file that appears between the two opens.
  for (int attempt = 0;; ++attempt) {
    try {
      return files.open_for_append(path);
    } catch (const FileSystemError& error) {
      if (error.number() != ENOENT) throw;
    }
    try {
      const int made = files.create_exclusive(path);
      created = true;
      return made;
    } catch (const FileSystemError& error) {
      if (error.number() != EEXIST || attempt == 1) throw;
    }
  }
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
// files at once: 0, or the error number of a failure. File systems that
// cannot be synced keep the files all the same.
int sync_file_system(FileSystem& files, const fs::path& folder) {
  int dir = -1;
  try {
    dir = files.open_folder(folder);
  } catch (const FileSystemError&) {
    return 0;
  }
  int error = 0;
  try {
    files.sync_file_system(dir);
  } catch (const FileSystemError& problem) {
    error = problem.number();
  }
  close_quietly(files, dir);
  return error == EINVAL || error == EROFS ? 0 : error;
}

// Makes the renames in the folder last through a power failure; a folder
// that cannot be synced keeps the renames all the same.
void sync_folder(FileSystem& files, const fs::path& folder) {
  try {
    const int dir = files.open_folder(folder);
    try {
      files.sync(dir);
    } catch (const FileSystemError&) {
    }
    close_quietly(files, dir);
  } catch (const FileSystemError&) {
  }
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

void check_writable(const fs::path& path, WriteMode mode, FileSystem& files) {
  FileStatus now;
  try {
    now = files.status(path);
  } catch (const FileSystemError& error) {
    if (error.number() == ENOENT) return;
    throw FileError(failure(action_of(mode), path, error.number()));
  }
  if (now.kind == FileKind::kLink) throw FileError(named(action_of(mode), path, "it is a symbolic link"));
  if (now.kind == FileKind::kFolder) throw FileError(failure(action_of(mode), path, EISDIR));
  // The mode bits, not the open: whoever runs as root may open any file.
  if ((now.permissions & 0222) == 0) throw FileError(named(action_of(mode), path, "it is read-only"));
}

// One file of the set. A replaced file is its temporary file, complete and
// closed; a file appended to is held open with its old length.
struct FileSet::Member {
  FileSystem& files;
  fs::path path;
  WriteMode mode;
  fs::path temporary;  // a replaced file's new text
  int temporary_slot = -1;
  int fd = -1;         // a file appended to
  bool regular = false;
  bool created = false;
  std::uintmax_t old_length = 0;
  int append_slot = -1;
  int created_slot = -1;

  Member(FileSystem& f, fs::path p, WriteMode m) : files(f), path(std::move(p)), mode(m) {}
  Member(const Member&) = delete;
  Member& operator=(const Member&) = delete;
  ~Member() {
    if (fd >= 0) close_quietly(files, fd);
  }

  // Removes the temporary file, if any.
  void remove_temporary() noexcept {
    if (temporary.empty()) return;
    unlink_quietly(files, temporary);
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
      unlink_quietly(files, path);
    } else if (regular) {
      try {
        files.truncate(fd, old_length);
      } catch (const FileSystemError&) {
        undone = false;
      }
    }
    finish_append();
    return undone;
  }
  // Brings the member's text to the disk: 0, or the error number of a
  // failure. Files that cannot be synced (a pipe, a terminal) are written
  // all the same.
  int sync() const {
    int error = 0;
    if (temporary.empty()) {
      if (fd < 0) return 0;
      error = sync_error(fd);
    } else {
      int opened = -1;
      try {
        opened = files.open_for_reading(temporary);
      } catch (const FileSystemError& problem) {
        return problem.number();
      }
      error = sync_error(opened);
      close_quietly(files, opened);
    }
    return error == EINVAL || error == EROFS ? 0 : error;
  }
  int sync_error(int file) const {
    try {
      files.sync(file);
      return 0;
    } catch (const FileSystemError& error) {
      return error.number();
    }
  }
  void finish_append() noexcept {
    unregister_append(std::exchange(append_slot, -1));
    unregister_temporary(std::exchange(created_slot, -1));
    close_quietly(files, std::exchange(fd, -1));
  }
};

FileSet::FileSet(FileSystem& files) : files_(files) {}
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
      check_writable(path, mode, files_);
    } catch (const FileError& error) {
      fail(error.what());
    }
    members_.push_back(std::make_unique<Member>(files_, path, mode));
    member = members_.back().get();
  }
  if (mode == WriteMode::kReplace) {
    replace(*member, pieces);
  } else if (member->mode == WriteMode::kReplace) {
    extend(*member, pieces);
  } else {
    append(*member, pieces);
  }
}

void FileSet::replace(Member& member, std::span<const std::string_view> pieces) {
  member.remove_temporary();
  std::optional<FileStatus> old;
  try {
    const FileStatus now = files_.status(member.path);
    if (now.kind == FileKind::kRegular) old = now;
  } catch (const FileSystemError&) {
    // No file yet: the new one gets the usual permissions.
  }
  int fd = -1;
  int error = EEXIST;
  for (int attempt = 0; attempt < 100 && error == EEXIST; ++attempt) {
    member.temporary = temporary_name(member.path);
    member.temporary_slot = register_temporary(member.temporary.c_str());
    if (member.temporary_slot < 0) {
      member.temporary.clear();
      fail(named("cannot replace", member.path, "too many files are being written at once"));
    }
    // An exclusive create refuses any name that exists already, a link
    // included, so a planted link cannot redirect the write.
    try {
      fd = files_.create_exclusive(member.temporary);
      error = 0;
    } catch (const FileSystemError& problem) {
      error = problem.number();
      member.forget_temporary();
    }
  }
  if (fd >= 0) {
    try {
      // A replaced file keeps its owner and permission bits.
      if (old) files_.copy_permissions(fd, *old);
      write_all(files_, fd, pieces);
      // The file goes out to the disk while the rest of the set is made,
      // which leaves less for the sync to wait for.
      files_.start_writing_out(fd);
    } catch (const FileSystemError& problem) {
      error = problem.number();
    }
    error = closed(files_, fd, error);
  }
  if (error != 0) fail(failure("cannot replace", member.path, error));
}

void FileSet::extend(Member& member, std::span<const std::string_view> pieces) {
  int error = 0;
  try {
    const int fd = files_.open_for_append(member.temporary);
    try {
      write_all(files_, fd, pieces);
      // A streamed report runs to a gigabyte: what is written goes out as
      // the report grows rather than all at the sync when it is put in place.
      files_.start_writing_out(fd);
    } catch (const FileSystemError& problem) {
      error = problem.number();
    }
    error = closed(files_, fd, error);
  } catch (const FileSystemError& problem) {
    error = problem.number();
  }
  if (error != 0) fail(failure("cannot replace", member.path, error));
}

void FileSet::append(Member& member, std::span<const std::string_view> pieces) {
  const fs::path& path = member.path;
  if (member.fd < 0) {
    bool created = false;
    int fd = -1;
    try {
      fd = open_at_end(files_, path, created);
    } catch (const FileSystemError& error) {
      fail(error.number() == ELOOP ? named("cannot write", path, "it is a symbolic link")
                                   : failure("cannot write", path, error.number()));
    }
    FileStatus before;
    try {
      before = files_.status(fd);
    } catch (const FileSystemError& error) {
      close_quietly(files_, fd);
      if (created) unlink_quietly(files_, path);
      fail(failure("cannot write", path, error.number()));
    }
    if (before.kind == FileKind::kRegular && before.links > 1) {
      close_quietly(files_, fd);
      if (created) unlink_quietly(files_, path);
      fail(named("cannot write", path, "it has another name (a hard link)"));
    }
    member.fd = fd;
    member.created = created;
    member.regular = before.kind == FileKind::kRegular;
    member.old_length = before.size;
    if (member.created) member.created_slot = register_temporary(member.path.c_str());
    if (member.regular) member.append_slot = register_append(member.fd, static_cast<off_t>(member.old_length));
    if ((member.created && member.created_slot < 0) || (member.regular && member.append_slot < 0)) {
      fail(named("cannot write", path, "too many files are being written at once"));
    }
  }
  try {
    write_all(files_, member.fd, pieces);
  } catch (const FileSystemError& error) {
    fail(failure("cannot write", path, error.number()));
  }
}

void FileSet::sync_all() {
  // A few files are synced one by one, which costs no more than a sync of
  // their file system and spares whatever else waits to be written there;
  // many (the pictures of a long run of tables) in one sync of each file
  // system.
  if (members_.size() <= kSyncedOneByOne) {
    for (const std::unique_ptr<Member>& member : members_) {
      const int error = member->sync();
      if (error != 0) fail(failure("cannot write", member->path, error));
    }
    return;
  }
  std::vector<fs::path> paths;
  for (const std::unique_ptr<Member>& member : members_) paths.push_back(member->path);
  for (const fs::path& folder : folders_of(paths)) {
    const int error = sync_file_system(files_, folder);
    if (error != 0) fail(failure("cannot write", members_.front()->path, error));
  }
}

void FileSet::commit() {
  if (members_.empty()) return;
  std::vector<fs::path> replaced;
  for (const std::unique_ptr<Member>& member : members_) {
    if (member->mode == WriteMode::kReplace) replaced.push_back(member->path);
  }
  sync_all();
  {
    const EndingSignalsHeld held;
    for (const std::unique_ptr<Member>& member : members_) {
      if (member->mode == WriteMode::kAppend) continue;
      try {
        files_.rename(member->temporary, member->path);
      } catch (const FileSystemError& error) {
        fail(failure("cannot replace", member->path, error.number()));
      }
      member->forget_temporary();
    }
    for (const std::unique_ptr<Member>& member : members_) {
      if (member->fd >= 0) member->finish_append();
    }
    members_.clear();
  }
  for (const fs::path& folder : folders_of(replaced)) sync_folder(files_, folder);
}

}  // namespace tal
