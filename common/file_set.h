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

#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "common/text_blocks.h"
#include "common/text_file.h"

namespace tal {

// Throws FileError when the name cannot take the file: a symbolic link, a
// file without write permission, a folder. Nothing is written.
void check_writable(const std::filesystem::path& path, WriteMode mode);

class FileSet {
 public:
  FileSet();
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
  [[noreturn]] void fail(std::string message);

  std::vector<std::unique_ptr<Member>> members_;
};

}  // namespace tal
