#include "common/files/file_set.h"

#include <signal.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "common/files/set_journal.h"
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
  // A named pipe, a device or a socket is no report: it is neither written
  // into nor replaced by one.
  if (now.kind == FileKind::kOther) throw FileError(named(action_of(mode), path, "it is not a regular file"));
  // The mode bits, not the open: whoever runs as root may open any file.
  if ((now.permissions & 0222) == 0) throw FileError(named(action_of(mode), path, "it is read-only"));
}

// One file of the set. A replaced file is its temporary file, complete and
// closed; a file appended to is held open with its old length; a removed
// file is its name alone.
struct FileSet::Member {
  FileSystem& files;
  fs::path path;
  WriteMode mode;
  bool removal = false;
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

  bool replaced() const { return mode == WriteMode::kReplace && !removal; }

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
  // Cuts an append back (a file it created is removed), a second time when
  // the first try fails: false when that failed too.
  bool undo_append() noexcept {
    if (fd < 0) return true;
    bool undone = false;
    for (int attempt = 0; attempt < 2 && !undone; ++attempt) {
      try {
        if (created) {
          files.unlink(path);
        } else if (regular) {
          files.truncate(fd, old_length);
        }
        undone = true;
      } catch (const FileSystemError& error) {
        undone = created && error.number() == ENOENT;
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
  // The ending signals no longer undo the member: it is in place, or
  // the journal finishes it.
  void settle() noexcept {
    unregister_temporary(std::exchange(temporary_slot, -1));
    finish_append();
  }
  void finish_append() noexcept {
    unregister_append(std::exchange(append_slot, -1));
    unregister_temporary(std::exchange(created_slot, -1));
    if (fd >= 0) close_quietly(files, std::exchange(fd, -1));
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
  if (journal_) {
    // A journal that could not be removed undoes the rest at the next
    // start, as does one kept because an append could not be cut back.
    if (!undone || !journal_->remove()) journal_->leave();
    journal_.reset();
  }
  return undone;
}

FileSet::Member& FileSet::add_member(const fs::path& path, WriteMode mode) {
  const fs::path folder = folder_of(path);
  if (!members_.empty() && folder_of(members_.front()->path) != folder) {
    throw std::logic_error("the files of a set stand in one folder");
  }
  members_.push_back(std::make_unique<Member>(files_, path, mode));
  return *members_.back();
}

void FileSet::journal(const Member& member, std::string_view lines) {
  if (!journal_) journal_ = std::make_unique<SetJournal>(files_, folder_of(member.path));
  try {
    journal_->record(lines);
  } catch (const FileSystemError& error) {
    fail(failure(action_of(member.mode), member.path, error.number()));
  }
}

void FileSet::write(const fs::path& path, WriteMode mode, std::span<const std::string_view> pieces) {
  Member* member = member_for(path);
  if (member != nullptr && member->mode == WriteMode::kAppend && mode == WriteMode::kReplace) {
    throw std::logic_error("a file appended to in a set is not replaced in it");
  }
  if (member != nullptr && member->removal) throw std::logic_error("a file removed in a set is not written in it");
  if (member == nullptr) {
    try {
      check_writable(path, mode, files_);
    } catch (const FileError& error) {
      fail(error.what());
    }
    member = &add_member(path, mode);
  }
  if (mode == WriteMode::kReplace) {
    replace(*member, pieces);
  } else if (member->mode == WriteMode::kReplace) {
    extend(*member, pieces);
  } else {
    append(*member, pieces);
  }
}

void FileSet::remove(const fs::path& path) {
  if (member_for(path) != nullptr) throw std::logic_error("a file written in a set is not removed in it");
  add_member(path, WriteMode::kReplace).removal = true;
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

void FileSet::open_for_append(Member& member) {
  const fs::path& path = member.path;
  const std::string name = path.filename().string();
  const auto cannot = [&](const FileSystemError& error) {
    fail(error.number() == ELOOP ? named("cannot write", path, "it is a symbolic link")
                                 : failure("cannot write", path, error.number()));
  };
  // A second try covers a file that appears between the two opens. The
  // journal says that the file is the set's before it is made.
  for (int attempt = 0; member.fd < 0; ++attempt) {
    try {
      member.fd = files_.open_for_append(path);
      break;
    } catch (const FileSystemError& error) {
      if (error.number() != ENOENT) cannot(error);
    }
    journal(member, journal_line(JournalEntry::create(name)));
    try {
      member.fd = files_.create_exclusive(path);
      member.created = true;
    } catch (const FileSystemError& error) {
      if (error.number() != EEXIST || attempt == 1) cannot(error);
    }
  }
  if (member.created) member.created_slot = register_temporary(member.path.c_str());
  FileStatus before;
  try {
    before = files_.status(member.fd);
  } catch (const FileSystemError& error) {
    fail(failure("cannot write", path, error.number()));
  }
  if (before.kind == FileKind::kRegular && before.links > 1) {
    fail(named("cannot write", path, "it has another name (a hard link)"));
  }
  member.regular = before.kind == FileKind::kRegular;
  member.old_length = before.size;
  if (member.regular && !member.created) {
    journal(member, journal_line(JournalEntry::append(name, before.size)));
  }
  if (member.regular) member.append_slot = register_append(member.fd, static_cast<off_t>(member.old_length));
  if ((member.created && member.created_slot < 0) || (member.regular && member.append_slot < 0)) {
    fail(named("cannot write", path, "too many files are being written at once"));
  }
}

void FileSet::append(Member& member, std::span<const std::string_view> pieces) {
  if (member.fd < 0) open_for_append(member);
  try {
    write_all(files_, member.fd, pieces);
  } catch (const FileSystemError& error) {
    fail(failure("cannot write", member.path, error.number()));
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
  sync_all();
  const EndingSignalsHeld held;
  std::size_t changed = 0;  // renames and removals
  for (const std::unique_ptr<Member>& member : members_) {
    if (member->mode == WriteMode::kReplace) ++changed;
  }
  if (journal_ || changed > 1) {
    put_in_place_by_journal();
  } else {
    put_in_place_alone();
  }
}

// A set of one replaced or removed file and nothing else: the rename or
// removal is the change, all at once.
void FileSet::put_in_place_alone() {
  Member* changed = nullptr;
  for (const std::unique_ptr<Member>& each : members_) {
    if (each->mode == WriteMode::kReplace) changed = each.get();
  }
  if (changed == nullptr) {
    for (const std::unique_ptr<Member>& each : members_) each->settle();
    members_.clear();
    return;
  }
  Member& member = *changed;
  const fs::path folder = folder_of(member.path);
  try {
    if (member.removal) {
      try {
        files_.unlink(member.path);
      } catch (const FileSystemError& error) {
        if (error.number() != ENOENT) throw;
      }
    } else if (member.replaced()) {
      files_.rename(member.temporary, member.path);
      member.forget_temporary();
    }
  } catch (const FileSystemError& error) {
    fail(failure(member.removal ? "cannot delete" : "cannot replace", member.path, error.number()));
  }
  for (const std::unique_ptr<Member>& each : members_) each->settle();
  members_.clear();
  sync_folder(files_, folder);
}

// The journal's commit record decides the set: from there on it is
// finished, here or at the next start. A first rename that fails takes the
// commit back, so that the set is all old; a later one is tried once more.
void FileSet::put_in_place_by_journal() {
  std::string lines;
  for (const std::unique_ptr<Member>& member : members_) {
    const std::string name = member->path.filename().string();
    if (member->removal) {
      lines += journal_line(JournalEntry::remove(name));
    } else if (member->replaced()) {
      lines += journal_line(JournalEntry::replace(name, member->temporary.filename().string()));
    }
  }
  journal(*members_.front(), lines + "commit\n");
  const fs::path folder = folder_of(members_.front()->path);
  std::vector<Member*> left;
  for (const std::unique_ptr<Member>& member : members_) {
    if (member->mode == WriteMode::kReplace) left.push_back(member.get());
  }
  std::string failed;
  for (int round = 0; round < 2 && !left.empty(); ++round) {
    std::vector<Member*> still;
    for (Member* member : left) {
      try {
        if (member->removal) {
          try {
            files_.unlink(member->path);
          } catch (const FileSystemError& error) {
            if (error.number() != ENOENT) throw;
          }
        } else {
          files_.rename(member->temporary, member->path);
          member->forget_temporary();
        }
      } catch (const FileSystemError& error) {
        if (failed.empty()) failed = failure(member->removal ? "cannot delete" : "cannot replace", member->path, error.number());
        if (round == 0 && still.empty() && member == left.front() && take_back_commit()) fail(failed);
        still.push_back(member);
      }
    }
    left = std::move(still);
  }
  for (const std::unique_ptr<Member>& member : members_) member->settle();
  if (!left.empty()) {
    // The journal and the temporary files it names stay for the next start.
    for (const std::unique_ptr<Member>& member : members_) member->temporary.clear();
    members_.clear();
    journal_->leave();
    journal_.reset();
    throw FileError(failed + "; the next program of the suite started in this folder puts the files in place");
  }
  members_.clear();
  sync_folder(files_, folder);
  journal_->remove();
  journal_.reset();
}

bool FileSet::take_back_commit() noexcept {
  try {
    journal_->record("abort\n");
    return true;
  } catch (const FileSystemError&) {
    return false;
  }
}

fs::path FileSet::folder_of(const fs::path& path) {
  fs::path folder = path.parent_path();
  return folder.empty() ? fs::path(".") : folder;
}

EndingSignalsHeld::EndingSignalsHeld() {
  sigset_t ending;
  sigemptyset(&ending);
  for (const int signal_number : {SIGINT, SIGTERM, SIGQUIT, SIGHUP}) sigaddset(&ending, signal_number);
  ::sigprocmask(SIG_BLOCK, &ending, &previous_);
}

EndingSignalsHeld::~EndingSignalsHeld() { ::sigprocmask(SIG_SETMASK, &previous_, nullptr); }

}  // namespace tal
