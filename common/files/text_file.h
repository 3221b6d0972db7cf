// Text files of the suite: decks and templates read, reports written, on
// the file system given (the system's own by default). Every failure
// throws FileError, made from the file system's one failure
// (file_system.h); nothing here reports a failure any other way. A report
// is built in memory, or streamed through its temporary file as it grows,
// and is in place only once it is closed, written whole or not at all: an
// append that fails cuts the file
// back to its old length, and a file written whole replaces the old one by a
// rename, so the old file survives a failed write.
#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "common/files/file_system.h"
#include "common/text/line_output.h"
#include "common/text/text_blocks.h"

namespace tal {

// A text file that could not be read, written or deleted. The message names
// the file and the reason ("cannot write PRINT.FIL: No space left on device").
class FileError : public std::runtime_error {
 public:
  explicit FileError(const std::string& message, bool missing = false)
      : std::runtime_error(message), missing_(missing) {}
  // The file does not exist (as opposed to existing and failing).
  bool missing() const { return missing_; }

 private:
  bool missing_;
};

enum class WriteMode {
  kReplace,  // the file is replaced whole
  kAppend,   // the text goes at the file's end; a missing file is created
};

// Writes the bytes to the file whole or not at all, as a file set of one
// (file_set.h): a replace writes a temporary file of its own beside the
// target and renames it into place once it is complete, keeping the old
// file's permission bits; a failed append leaves the file at its old length
// (a file it created is removed again). A name that is a symbolic link, or
// a file that nobody may write, is refused. Throws FileError on failure.
void write_text_file(const std::filesystem::path& path, WriteMode mode, std::string_view bytes,
                     FileSystem& files = system_files());
// The same for text held in blocks, written one after another.
void write_text_file(const std::filesystem::path& path, WriteMode mode, const TextBlocks& text,
                     FileSystem& files = system_files());

class FileSet;
class OpenReports;

// A report file: plain 8-bit text with CR LF line ends, written when closed
// on the file system it was opened for.
// A report destroyed without close() is dropped, unless it was opened for a
// session (Session::open_report): then it goes to the session's open
// reports, which the hand-over writes and an early end of input drops.
//
// A long report (hundreds of megabytes of paired reports) is streamed: its
// text goes into a file set a block at a time as it grows, to the set's
// temporary file for a replaced report, so that it holds no more than one
// block in memory; it is still in place only when the set is committed.
class ReportFile : public LineOutput {
 public:
  using Mode = WriteMode;

  ReportFile(std::filesystem::path path, Mode mode, OpenReports* open_reports = nullptr,
             FileSystem& files = system_files());
  static ReportFile replace(std::filesystem::path path, FileSystem& files = system_files()) {
    return {std::move(path), Mode::kReplace, nullptr, files};
  }
  static ReportFile append(std::filesystem::path path, FileSystem& files = system_files()) {
    return {std::move(path), Mode::kAppend, nullptr, files};
  }
  ReportFile(ReportFile&& other) noexcept;
  ReportFile& operator=(ReportFile&& other) noexcept;
  ~ReportFile() override;

  // '\n' ends a line (written as CR LF).
  void print(std::string_view text) override;
  // Blanks up to column n, or a line end first when already past it.
  void tab(int column) override;
  // A line holding the form-feed character alone.
  void form_feed() { line("\f"); }
  // Bytes as they stand, line ends included (a spreadsheet's records).
  void write_bytes(std::string_view bytes);
  // From now on the text goes into the set as it grows (see above); a
  // failure to write it there drops the set and throws FileError. A report
  // opened for a session streams into the session's open reports
  // (OpenReports::streamed), which the hand-over commits.
  void stream_into(FileSet& set);
  // Writes the report to its file; throws FileError when that fails. A
  // report is written once: later closes do nothing. A streamed report
  // puts its whole set in place.
  void close();
  // The same, as one file of a set that is put in place with the others;
  // a streamed report is closed into the set it streams into.
  void close_into(FileSet& set);
  // The report's bytes so far, as its file gets them; of a streamed report
  // only those not yet in its set.
  const TextBlocks& text() const { return text_; }

 private:
  // An unclosed report goes to the open reports it was opened for, if any.
  void leave() noexcept;
  // A streamed report's text so far into its set.
  void stream_text();
  // How the next text reaches the file: appended to what the set holds of
  // it once any was streamed.
  Mode mode_now() const { return streamed_ ? Mode::kAppend : mode_; }

  std::filesystem::path path_;
  Mode mode_;
  OpenReports* open_reports_;
  FileSystem* files_;
  long serial_ = 0;
  TextBlocks text_;
  int column_ = 1;
  bool closed_ = false;
  FileSet* stream_ = nullptr;
  bool streamed_ = false;  // some text is in the stream's set
};

// The most bytes read of a file that is no deck: the team tables,
// PRINT.FIL and its copy (tens of MB after many contests), SIMILAR.FIL (a
// few MB at the most cards a deck holds) and the reports read back. A file
// that goes on beyond it, such as a device that never ends or a huge sparse
// file, is refused rather than read into memory.
inline constexpr std::uintmax_t kLargestTextBytes = 128u * 1024 * 1024;

// Text split into lines by the rule of the line reader (line_reader.h).
std::vector<std::string> split_lines(std::string_view bytes);

// The raw bytes of a regular file of at most byte_limit bytes. Throws
// FileError when it cannot be read; its missing() tells a file that does
// not exist from one that cannot be read.
std::string read_bytes(const std::filesystem::path& path, std::uintmax_t byte_limit = kLargestTextBytes,
                       FileSystem& files = system_files());

// The lines of a regular file of at most byte_limit bytes, by the rule of
// the line reader, read a block at a time. Throws FileError when the file
// cannot be read; its missing() tells a file that does not exist from one
// that cannot be read.
std::vector<std::string> read_lines(const std::filesystem::path& path,
                                    std::uintmax_t byte_limit = kLargestTextBytes,
                                    FileSystem& files = system_files());

// Replaces `to` with every byte of the regular file `from`, a block at a
// time, so that a large file costs no more memory than one block; `to` is
// either the whole new copy or left as it was. Throws FileError when `from`
// is missing, cannot be read or runs past byte_limit, or `to` cannot be
// written.
void copy_text_file(const std::filesystem::path& from, const std::filesystem::path& to,
                    std::uintmax_t byte_limit = kLargestTextBytes, FileSystem& files = system_files());

// Deletes a file: true when it was deleted, false when there was none.
// Only files are deleted: a folder of that name, like any other failure,
// throws FileError.
bool delete_file(const std::filesystem::path& path, FileSystem& files = system_files());

// The file an operator means by a typed name: the name as typed when that
// exists, otherwise the single file of the same folder whose name matches
// it with letter case ignored, otherwise the name as typed.
std::filesystem::path typed_file(const std::filesystem::path& folder, const std::string& typed,
                                 FileSystem& files = system_files());

}  // namespace tal
