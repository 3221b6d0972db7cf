// The sets of files a run puts in place, as its file system sees them, and
// the check that a folder a run left (stopped by a fault or killed, then
// tidied by the next start) holds each set all old or all new. A set ends
// when its journal is removed, or, for a set without one, when its one
// temporary file is renamed into place or its one file removed; its files
// are read at that moment. A run in a child process tells its parent of
// each set as it ends, so that a run killed outright has told of every set
// it finished.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "common/files/faulty_file_system.h"
#include "common/files/set_journal.h"
#include "common/files/temporary_files.h"
#include "tests/test_folder.h"

namespace tal::testing {

// A file's bytes, or nothing when there is no file of that name.
using FileBytes = std::optional<std::string>;

struct PutInPlace {
  std::map<std::string, FileBytes> files;  // each file of the set as the set left it
};

// The report files of a folder: the suite's hidden files (the lock, the
// journals) and the test's own left out.
inline std::map<std::string, std::string> reports_in(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    std::error_code error;
    if (name.starts_with(".") || name == "tl" || !entry.is_regular_file(error)) continue;
    files[name] = read_file(entry.path());
  }
  return files;
}

inline bool is_temporary(const std::string& name) { return temporary_owner(name) > 0; }
inline bool is_journal(const std::string& name) { return journal_owner(name) > 0; }

// A set as bytes on a pipe, and the sets of such bytes.
inline std::string told(const PutInPlace& set) {
  std::string text = std::to_string(set.files.size()) + "\n";
  for (const auto& [name, bytes] : set.files) {
    text += name + "\n" + (bytes ? std::to_string(bytes->size()) : "-") + "\n" + bytes.value_or("");
  }
  return text;
}

inline std::vector<PutInPlace> sets_told(const std::string& text) {
  std::vector<PutInPlace> sets;
  std::size_t at = 0;
  const auto line = [&] {
    const std::size_t end = text.find('\n', at);
    std::string got = text.substr(at, end - at);
    at = end == std::string::npos ? text.size() : end + 1;
    return got;
  };
  while (at < text.size()) {
    const std::string count = line();
    PutInPlace set;
    for (long n = std::stol(count); n > 0 && at < text.size(); --n) {
      const std::string name = line();
      const std::string size = line();
      if (size == "-") {
        set.files[name] = std::nullopt;
      } else {
        set.files[name] = text.substr(at, std::stoul(size));
        at += std::stoul(size);
      }
    }
    sets.push_back(std::move(set));
  }
  return sets;
}

// Passes every call on (as FaultyFileSystem does) and notes each set as it
// is put in place, telling `told_fd` of it at once when there is one.
class SetHistory : public FaultyFileSystem {
 public:
  explicit SetHistory(int told_fd = -1) : told_fd_(told_fd) {}

  void unlink(const std::filesystem::path& path) override {
    const std::string name = path.filename().string();
    std::vector<std::string> members;
    if (is_journal(name)) {
      const JournalContents journal = parse_journal(read_file(path));
      if (journal.committed && !journal.aborted) {
        for (const JournalEntry& entry : journal.entries) members.push_back(entry.name);
      }
    } else if (!is_temporary(name) && !named_in_journal(path.parent_path(), name)) {
      members.push_back(name);  // a file removed alone
    }
    FaultyFileSystem::unlink(path);
    note(path.parent_path(), members);
  }
  void rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
    FaultyFileSystem::rename(from, to);
    if (!named_in_journal(to.parent_path(), from.filename().string())) {
      note(to.parent_path(), {to.filename().string()});
    }
  }

  const std::vector<PutInPlace>& sets() const { return sets_; }

 private:
  // Whether a committed journal of the folder names the file.
  static bool named_in_journal(const fs::path& folder, const std::string& name) {
    for (const auto& entry : fs::directory_iterator(folder.empty() ? fs::path(".") : folder)) {
      if (!is_journal(entry.path().filename().string())) continue;
      const JournalContents journal = parse_journal(read_file(entry.path()));
      if (!journal.committed) continue;
      for (const JournalEntry& named : journal.entries) {
        if (named.name == name || named.temporary == name) return true;
      }
    }
    return false;
  }
  void note(const fs::path& folder, const std::vector<std::string>& members) {
    if (members.empty()) return;
    PutInPlace set;
    for (const std::string& member : members) {
      const fs::path path = folder / member;
      set.files[member] = fs::is_regular_file(path) ? FileBytes(read_file(path)) : std::nullopt;
    }
    if (told_fd_ >= 0) {
      const std::string text = told(set);
      for (std::size_t done = 0; done < text.size();) {
        const ssize_t wrote = ::write(told_fd_, text.data() + done, text.size() - done);
        if (wrote <= 0) break;
        done += static_cast<std::size_t>(wrote);
      }
    }
    sets_.push_back(std::move(set));
  }

  int told_fd_;
  std::vector<PutInPlace> sets_;
};

// Whether the folder is one that a run could have left had it stopped
// between two sets, each set taken or not: every file as it was before the
// run or as a set of one of the histories left it, each set's files all of
// the same side of that set, and no temporary file or journal. The
// histories are the whole run's and that of the run that stopped, whose
// path may have parted from the whole run's after a failure (a run that
// puts in place what it has made so far); a set whose files stand as
// another history left them is judged there. A file that the run said it
// did not write (a spreadsheet beside a report) counts as left out of its
// sets. Failures name the file or the set.
inline ::testing::AssertionResult all_old_or_all_new(const std::map<std::string, std::string>& before,
                                                     const std::vector<std::vector<PutInPlace>>& histories,
                                                     const fs::path& folder,
                                                     const std::set<std::string>& left_out = {}) {
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (is_temporary(name) || is_journal(name)) return ::testing::AssertionFailure() << "left behind: " << name;
  }
  const std::map<std::string, std::string> after = reports_in(folder);
  const auto now = [&](const std::string& name) -> FileBytes {
    const auto found = after.find(name);
    return found == after.end() ? std::nullopt : FileBytes(found->second);
  };
  const auto was = [&](const std::string& name) -> FileBytes {
    const auto found = before.find(name);
    return found == before.end() ? std::nullopt : FileBytes(found->second);
  };
  std::set<std::string> names;
  for (const auto& [name, bytes] : before) names.insert(name);
  for (const auto& [name, bytes] : after) names.insert(name);
  for (const auto& history : histories) {
    for (const PutInPlace& set : history) {
      for (const auto& [name, bytes] : set.files) names.insert(name);
    }
  }
  for (const std::string& name : names) {
    bool known = now(name) == was(name);
    for (const auto& history : histories) {
      for (const PutInPlace& set : history) {
        const auto found = set.files.find(name);
        known = known || (found != set.files.end() && found->second == now(name));
      }
    }
    if (!known) {
      return ::testing::AssertionFailure() << name << " is neither as it was nor as a set left it ("
                                           << (now(name) ? std::to_string(now(name)->size()) + " bytes" : "gone")
                                           << ")";
    }
  }
  for (std::size_t h = 0; h < histories.size(); ++h) {
    const std::vector<PutInPlace>& sets = histories[h];
    for (std::size_t k = 0; k < sets.size(); ++k) {
      bool all_old = true;
      bool all_new = true;
      bool elsewhere = false;
      for (const auto& [name, bytes] : sets[k].files) {
        if (left_out.contains(name)) continue;
        bool is_old = now(name) == was(name);
        bool is_new = false;
        for (std::size_t j = 0; j < sets.size(); ++j) {
          const auto found = sets[j].files.find(name);
          if (found == sets[j].files.end() || found->second != now(name)) continue;
          (j < k ? is_old : is_new) = true;
        }
        elsewhere = elsewhere || (!is_old && !is_new);
        all_old = all_old && is_old;
        all_new = all_new && is_new;
      }
      if (!elsewhere && !all_old && !all_new) {
        auto failure = ::testing::AssertionFailure() << "set " << k << " of history " << h << " is part old, part new:";
        for (const auto& [name, bytes] : sets[k].files) failure << " " << name;
        return failure;
      }
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace tal::testing
