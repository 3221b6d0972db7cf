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
// One rule for every name the set writes: a name that is a symbolic link
// is refused, and so is a file that nobody may write (no write bit in its
// mode, whoever runs the program); a file appended to must also have no
// other name (a hard link). A replaced file keeps its permission bits.
#pragma once

#include <filesystem>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "common/files/file_system.h"
#include "common/text/text_blocks.h"
#include "common/files/text_file.h"

namespace tal {

// Throws FileError when the name cannot take the file: a symbolic link, a
// file without write permission, a folder. Nothing is written.
void check_writable(const std::filesystem::path& path, WriteMode mode, FileSystem& files = system_files());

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

  bool empty() const { return members_.empty(); }
  // The file system the set writes on.
  FileSystem& files() const { return files_; }

  // Syncs the set's files to the disk once and renames the replaced ones
  // into place; the ending signals wait while the renames are done, so
  // that a set is never left half renamed. On failure the set is dropped
  // and FileError is thrown. The set is empty afterwards and may be used
  // again.
  void commit();

  // Every file as it was. Returns false when an append could not be cut
  // back to its old length.
  bool drop() noexcept;

 private:
  struct Member;
  Member* member_for(const std::filesystem::path& path);
  // The new text of a replaced file, into a fresh temporary file.
  void replace(Member& member, std::span<const std::string_view> pieces);
  // More text at the end of the member's new text.
  void extend(Member& member, std::span<const std::string_view> pieces);
  // Text at the end of the file, opened (or created) the first time.
  void append(Member& member, std::span<const std::string_view> pieces);
  void sync_all();
  [[noreturn]] void fail(std::string message);

  FileSystem& files_;
  std::vector<std::unique_ptr<Member>> members_;
};

}  // namespace tal
