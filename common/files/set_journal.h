// The journal of a set of files (file_set.h): a small file beside the set's
// files that says, before anything of the set reaches them, how to undo it,
// and then, before the first rename, how to finish it. A program killed
// outright (kill -9, a power cut) leaves it behind, and the next start of
// any program of the suite in the folder completes or undoes the set from
// it (interrupted_sets.h).
//
// It is named ".taljournal.<pid>.<six letters or digits>" and holds one
// record a line, each synced before the step it allows:
//   TAL FILE SET 1                the first line
//   append NAME OLD-LENGTH        before the first byte is appended to NAME
//   create NAME                   before NAME, appended to, is created
//   replace NAME TEMPORARY        } written together with "commit", once
//   remove NAME                   } every new file is synced
//   commit                        the set is decided: it is finished
//   abort                         a commit taken back before any rename
// A name is the file's name in the folder, its bytes outside the printable
// ASCII letters, '%' and blanks written as %XX. The last record of a name
// counts.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/files/file_system.h"

namespace tal {

// What a journal says of one file of the set.
struct JournalEntry {
  enum class Kind { kAppend, kCreate, kReplace, kRemove };
  Kind kind = Kind::kAppend;
  std::string name;
  std::string temporary;         // kReplace
  std::uintmax_t old_length = 0;  // kAppend

  static JournalEntry append(std::string name, std::uintmax_t old_length) {
    return {Kind::kAppend, std::move(name), {}, old_length};
  }
  static JournalEntry create(std::string name) { return {Kind::kCreate, std::move(name), {}, 0}; }
  static JournalEntry replace(std::string name, std::string temporary) {
    return {Kind::kReplace, std::move(name), std::move(temporary), 0};
  }
  static JournalEntry remove(std::string name) { return {Kind::kRemove, std::move(name), {}, 0}; }
};

struct JournalContents {
  std::vector<JournalEntry> entries;  // the last record of each name, in the order first named
  bool committed = false;
  bool aborted = false;
};

// The text of the records, and the records of a text; a line that is cut
// short or is no record (a journal torn by a power cut) counts for nothing.
std::string journal_header();
std::string journal_line(const JournalEntry& entry);
JournalContents parse_journal(std::string_view text);

// Whether a name in a folder is a journal's, and the process that wrote it
// (0 when it is not).
pid_t journal_owner(std::string_view file_name);

// The journal of one set while it is written: made at its first record.
// Every record is synced before the call returns, and the journal's name in
// its folder before the first. Throws FileSystemError when a record cannot
// be written.
class SetJournal {
 public:
  SetJournal(FileSystem& files, std::filesystem::path folder);
  SetJournal(const SetJournal&) = delete;
  SetJournal& operator=(const SetJournal&) = delete;
  ~SetJournal();

  void record(std::string_view lines);
  bool made() const { return !path_.empty(); }
  const std::filesystem::path& path() const { return path_; }
  // Closes and removes the journal, a second time when the first failed:
  // false when it is still there.
  bool remove() noexcept;
  // Closes the journal and keeps it for the next start.
  void leave() noexcept;

 private:
  FileSystem& files_;
  std::filesystem::path folder_;
  std::filesystem::path path_;
  int fd_ = -1;
  int slot_ = -1;  // its name for the ending signals, while the set is undone by them
};

}  // namespace tal
