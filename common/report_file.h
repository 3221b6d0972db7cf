// Report files: plain 8-bit text with CR LF line ends. A report is built in
// memory and reaches the disk only when it is closed, so a run that ends
// early never leaves a section half written; a file written whole replaces
// the old one by a rename, so the old file survives a failed write.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tal {

// A report file that could not be read, written or deleted.
class FileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ReportFile {
 public:
  enum class Mode { kReplace, kAppend };

  ReportFile(std::filesystem::path path, Mode mode);
  static ReportFile replace(std::filesystem::path path) { return {std::move(path), Mode::kReplace}; }
  static ReportFile append(std::filesystem::path path) { return {std::move(path), Mode::kAppend}; }
  ReportFile(ReportFile&&) = default;
  ReportFile& operator=(ReportFile&&) = default;
  ~ReportFile() = default;  // an unclosed report is dropped

  // '\n' ends a line (written as CR LF).
  void print(std::string_view text);
  void line(std::string_view text = {});
  // Blanks up to column n, or a line end first when already past it.
  void tab(int column);
  // A line holding the form-feed character alone.
  void form_feed() { line("\f"); }
  // Writes the report to its file; throws FileError when that fails.
  void close();

 private:
  std::filesystem::path path_;
  Mode mode_;
  std::string text_;
  int column_ = 1;
  bool closed_ = false;
};

// Text split into lines at CR LF or LF; a last line without a line end counts.
std::vector<std::string> split_lines(std::string_view bytes);

// The lines of a text file, split at CR LF or LF; a last line without a line
// end counts. Throws FileError when the file cannot be read.
std::vector<std::string> read_lines(const std::filesystem::path& path);
// The raw bytes of a file, or nothing when it cannot be opened.
bool read_bytes(const std::filesystem::path& path, std::string& bytes);

// Deletes a file: true when it was deleted, false when there was none;
// throws FileError for any other failure.
bool delete_file(const std::filesystem::path& path);

// The file an operator means by a typed name: the name as typed when that
// exists, otherwise the single file of the same folder whose name matches
// it with letter case ignored, otherwise the name as typed.
std::filesystem::path typed_file(const std::filesystem::path& folder, const std::string& typed);

}  // namespace tal
