#include "common/files/interrupted_sets.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>

#include "common/files/set_journal.h"
#include "common/files/temporary_files.h"
#include "common/files/text_file.h"

namespace tal {

namespace fs = std::filesystem;

namespace {

// A journal names a few files a set; a longer one is no journal of ours.
constexpr std::uintmax_t kLargestJournal = 64u << 20;

// A step that failed, in the words of the file layer.
struct StepFailed {
  StepFailed(const char* action, const std::string& name, int error)
      : message(std::string(action) + " " + name + ": " + std::strerror(error)) {}
  explicit StepFailed(std::string text) : message(std::move(text)) {}
  std::string message;
};

std::optional<FileStatus> status_of(FileSystem& files, const fs::path& path) {
  try {
    return files.status(path);
  } catch (const FileSystemError& error) {
    if (error.missing()) return std::nullopt;
    throw StepFailed("cannot look at", path.filename().string(), error.number());
  }
}

// The temporary file a journal names for NAME is one of the suite's names
// for it: a journal sends no other file into place.
bool temporary_for(const JournalEntry& entry) {
  return temporary_owner(entry.temporary) > 0 && entry.temporary.starts_with(entry.name + ".taltmp.");
}

void put_in_place(FileSystem& files, const fs::path& folder, const JournalEntry& entry) {
  if (entry.kind == JournalEntry::Kind::kReplace) {
    if (!temporary_for(entry)) return;
    const std::optional<FileStatus> temporary = status_of(files, folder / entry.temporary);
    // Gone: renamed before the run was killed.
    if (!temporary || temporary->kind != FileKind::kRegular) return;
    try {
      files.rename(folder / entry.temporary, folder / entry.name);
    } catch (const FileSystemError& error) {
      throw StepFailed("cannot replace", entry.name, error.number());
    }
  } else if (entry.kind == JournalEntry::Kind::kRemove) {
    const std::optional<FileStatus> removed = status_of(files, folder / entry.name);
    if (!removed || removed->kind == FileKind::kFolder) return;
    try {
      files.unlink(folder / entry.name);
    } catch (const FileSystemError& error) {
      if (!error.missing()) throw StepFailed("cannot delete", entry.name, error.number());
    }
  }
}

// Cuts the file back to its old length and syncs it; a link, a file with
// another name or a file already as short is left alone.
void cut_back(FileSystem& files, const fs::path& path, std::uintmax_t old_length) {
  int fd = -1;
  try {
    fd = files.open_for_append(path);
  } catch (const FileSystemError& error) {
    if (error.missing() || error.number() == ELOOP) return;
    throw StepFailed("cannot cut back", path.filename().string(), error.number());
  }
  try {
    const FileStatus now = files.status(fd);
    if (now.kind == FileKind::kRegular && now.links == 1 && now.size > old_length) {
      files.truncate(fd, old_length);
      files.sync(fd);
    }
  } catch (const FileSystemError& error) {
    close_quietly(files, fd);
    if (error.number() == EINVAL || error.number() == EROFS) return;
    throw StepFailed("cannot cut back", path.filename().string(), error.number());
  }
  close_quietly(files, fd);
}

void remove_regular(FileSystem& files, const fs::path& path) {
  const std::optional<FileStatus> now = status_of(files, path);
  if (!now || now->kind != FileKind::kRegular) return;
  try {
    files.unlink(path);
  } catch (const FileSystemError& error) {
    if (!error.missing()) throw StepFailed("cannot delete", path.filename().string(), error.number());
  }
}

void take_back(FileSystem& files, const fs::path& folder, const JournalEntry& entry) {
  switch (entry.kind) {
    case JournalEntry::Kind::kAppend:
      cut_back(files, folder / entry.name, entry.old_length);
      break;
    case JournalEntry::Kind::kCreate:
      remove_regular(files, folder / entry.name);
      break;
    case JournalEntry::Kind::kReplace:
      if (temporary_for(entry)) remove_regular(files, folder / entry.temporary);
      break;
    case JournalEntry::Kind::kRemove:
      break;
  }
}

void sync_folder(FileSystem& files, const fs::path& folder) {
  int dir = -1;
  try {
    dir = files.open_folder(folder);
    files.sync(dir);
  } catch (const FileSystemError&) {
    // The steps are done all the same; a folder that cannot be synced keeps them.
  }
  if (dir >= 0) close_quietly(files, dir);
}

// Finishes or undoes the set of one journal, then removes the journal.
void settle(FileSystem& files, const fs::path& folder, const std::string& name) {
  const fs::path path = folder / name;
  const std::optional<FileStatus> journal = status_of(files, path);
  if (!journal || journal->kind != FileKind::kRegular) return;
  std::string text;
  try {
    text = read_bytes(path, kLargestJournal, files);
  } catch (const FileError& error) {
    throw StepFailed(error.what());
  }
  const JournalContents contents = parse_journal(text);
  const bool finished = contents.committed && !contents.aborted;
  for (const JournalEntry& entry : contents.entries) {
    if (finished) {
      put_in_place(files, folder, entry);
    } else {
      take_back(files, folder, entry);
    }
  }
  sync_folder(files, folder);
  try {
    files.unlink(path);
  } catch (const FileSystemError& error) {
    if (!error.missing()) throw StepFailed("cannot delete", name, error.number());
  }
}

}  // namespace

std::vector<std::string> finish_interrupted_sets(const fs::path& folder, FileSystem& files, JournalsTaken taken) {
  std::vector<std::string> names;
  try {
    names = files.list(folder);
  } catch (const FileSystemError&) {
    return {};
  }
  std::sort(names.begin(), names.end());
  std::vector<std::string> reasons;
  for (const std::string& name : names) {
    const pid_t owner = journal_owner(name);
    if (owner <= 0) continue;
    if (taken == JournalsTaken::kOfEndedProcesses && (owner == ::getpid() || process_runs(owner))) continue;
    try {
      settle(files, folder, name);
    } catch (const StepFailed& failed) {
      reasons.push_back(failed.message);
    }
  }
  return reasons;
}

std::vector<std::string> tidy_folder(const fs::path& folder, FileSystem& files, JournalsTaken taken) {
  std::vector<std::string> reasons = finish_interrupted_sets(folder, files, taken);
  if (reasons.empty()) remove_leftover_temporaries(folder, files);
  return reasons;
}

}  // namespace tal
