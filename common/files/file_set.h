// Files that belong together, changed together: a report and the
// spreadsheet that holds its rows, or the sections a run appends to
// PRINT.FIL and the pictures that go with them. Each file's text is written
// as soon as it is given, a file replaced whole to a temporary file beside
// it and text appended at the file's end; only commit() puts the set in
// place, all its files at once, after one sync of the set to the disk. A
// set that is dropped (a failure, the input ending, the destructor before
// commit) leaves every file as it was: the temporary files are removed and
// every append is cut back to the file's old length. An ending signal does
// the same (unfinished_writes.h).
//
// A process killed outright (kill -9, a power cut) can undo nothing itself,
// so a set that appends, or that changes more than one file, keeps a
// journal in the files' folder (set_journal.h), and the next start of any
// program of the suite there completes or undoes it (interrupted_sets.h):
// - before the first byte is appended to a file (and before a file to be
//   appended to is made), the journal holds its name and old length,
//   synced: until the commit, the set is undone from it, the file cut back;
// - commit() syncs every new file and appended text, then adds the names
//   of the replaced files with their temporary names, the removed ones and
//   "commit", synced. That record decides the set: from there on it is
//   finished, never undone, since all it needs is on the disk;
// - then the renames and removals, a sync of the folder, and the journal
//   is removed. A first rename that fails takes the commit back ("abort" in
//   the journal) and the set is all old; a later one that fails is tried
//   once more, and failing again leaves the journal to the next start.
// So PRINT.FIL only ever holds its old text and whole sets of new
// sections, in order, and each set is all old or all new. A set of one
// replaced file needs no journal: its rename is the change. A set's files
// stand in one folder, which holds its journal.
//
// One rule for every name the set writes: a name that is a symbolic link
// is refused, and so is a file that nobody may write (no write bit in its
// mode, whoever runs the program); a file appended to must also have no
// other name (a hard link). A replaced file keeps its permission bits.
#pragma once

#include <signal.h>

#include <filesystem>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "common/files/file_system.h"
#include "common/text/text_blocks.h"
#include "common/files/text_file.h"

namespace tal {

class SetJournal;

// Throws FileError when the name cannot take the file: a symbolic link, a
// file without write permission, a folder, a named pipe, device or socket.
// Nothing is written.
void check_writable(const std::filesystem::path& path, WriteMode mode, FileSystem& files = system_files());

// The ending signals (Ctrl-C, a hang-up, a request to end) wait while it
// lives, and take effect when it goes: for the few steps that must not be
// cut in two, such as a set's renames.
class EndingSignalsHeld {
 public:
  EndingSignalsHeld();
  ~EndingSignalsHeld();
  EndingSignalsHeld(const EndingSignalsHeld&) = delete;
  EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;

 private:
  sigset_t previous_{};
};

// A set writes on the file system it is made for.
class FileSet {
 public:
  explicit FileSet(FileSystem& files = system_files());
  FileSet(const FileSet&) = delete;
  FileSet& operator=(const FileSet&) = delete;
  ~FileSet();

  // Writes the text now, as described above. A file replaced twice in one
  // set gets the later text; text appended to a file that the set replaces
  // goes at the end of its new text. On failure the whole set is dropped
  // and FileError is thrown.
  void write(const std::filesystem::path& path, WriteMode mode, std::span<const std::string_view> pieces);
  void write(const std::filesystem::path& path, WriteMode mode, std::string_view bytes) {
    write(path, mode, std::span(&bytes, 1));
  }
  void write(const std::filesystem::path& path, WriteMode mode, const TextBlocks& text) {
    write(path, mode, text.pieces());
  }

  // The file goes when the set is put in place (a file it has not written).
  void remove(const std::filesystem::path& path);

  bool empty() const { return members_.empty(); }
  // The file system the set writes on.
  FileSystem& files() const { return files_; }

  // Syncs the set's files to the disk once and renames the replaced ones
  // into place, through the journal as above; the ending signals wait
  // while the renames are done, so that a set is never left half renamed.
  // On failure the set is dropped and FileError is thrown (or, past the
  // commit record, left to the next start, which the message says). The
  // set is empty afterwards and may be used again.
  void commit();

  // Every file as it was. Returns false when an append could not be cut
  // back to its old length.
  bool drop() noexcept;

 private:
  struct Member;
  Member* member_for(const std::filesystem::path& path);
  Member& add_member(const std::filesystem::path& path, WriteMode mode);
  // Records the lines in the set's journal (made at the first), or fails
  // the set naming the member.
  void journal(const Member& member, std::string_view lines);
  // The new text of a replaced file, into a fresh temporary file.
  void replace(Member& member, std::span<const std::string_view> pieces);
  // More text at the end of the member's new text.
  void extend(Member& member, std::span<const std::string_view> pieces);
  // Text at the end of the file, opened (or created) the first time.
  void append(Member& member, std::span<const std::string_view> pieces);
  void open_for_append(Member& member);
  void sync_all();
  void put_in_place_alone();
  void put_in_place_by_journal();
  // "abort" in the journal: false when it could not be written.
  bool take_back_commit() noexcept;
  static std::filesystem::path folder_of(const std::filesystem::path& path);
  [[noreturn]] void fail(std::string message);

  FileSystem& files_;
  std::vector<std::unique_ptr<Member>> members_;
  std::unique_ptr<SetJournal> journal_;
};

}  // namespace tal
