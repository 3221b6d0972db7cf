/*
 * Builds reports in memory and writes them out on close, and reads, splits, finds and deletes
 * files. print is the one place that adds text and tracks the column, so line and tab go through
 * it. close appends straight to the file or writes a temporary file and renames it, depending on
 * the mode. Most failures surface as FileError, while read_bytes reports by its result and leaves
 * the choice to its caller.
 */
#include "common/report_file.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

namespace tal {

namespace fs = std::filesystem;

ReportFile::ReportFile(fs::path path, Mode mode) : path_(std::move(path)), mode_(mode) {}

void ReportFile::print(std::string_view text) {
  for (char c : text) {
    if (c == '\n') {
      text_ += "\r\n";
      // Columns count from 1, so column_ is where the next character will go.
      column_ = 1;
    } else {
      text_ += c;
      ++column_;
    }
  }
}

void ReportFile::line(std::string_view text) {
  print(text);
  print("\n");
}

void ReportFile::tab(int column) {
  // The line end resets column_ to 1, so the next test then pads the new line. From column 6,
  // tab(4) starts a line and adds 3 blanks; at column 4 it adds nothing.
  if (column_ > column) print("\n");
  if (column_ < column) print(std::string(column - column_, ' '));
}

namespace {

void write_all(const fs::path& path, const std::string& text, std::ios::openmode mode) {
  std::ofstream out(path, std::ios::binary | mode);
  if (out) out.write(text.data(), static_cast<std::streamsize>(text.size()));
  // Buffered bytes may reach the disk only at the close, so its result is checked too.
  if (out) out.close();
  if (!out) throw FileError("cannot write " + path.filename().string() + ": " + std::strerror(errno));
}

}  // namespace

void ReportFile::close() {
  if (closed_) return;
  // Set before the writing, so a close that threw is not tried again by a later call.
  closed_ = true;
  if (mode_ == Mode::kAppend) {
    write_all(path_, text_, std::ios::app);
    return;
  }
  // The temporary lies in the same folder as the target, which keeps the rename within one file
  // system.
  fs::path temporary = path_;
  temporary += ".tmp";
  write_all(temporary, text_, std::ios::trunc);
  std::error_code error;
  fs::rename(temporary, path_, error);
  if (error) {
    fs::remove(temporary, error);
    throw FileError("cannot replace " + path_.filename().string());
  }
}

bool read_bytes(const fs::path& path, std::string& bytes) {
  std::error_code error;
  // Some platforms let a directory be opened as a stream, so it is ruled out first.
  if (fs::is_directory(path, error)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

std::vector<std::string> split_lines(std::string_view bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // The end of the bytes starts no further line: "A\r\nB" and "A\r\nB\r\n" both give A and B, and
  // empty input gives no lines.
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string_view::npos) end = bytes.size();
    std::string_view text = bytes.substr(start, end - start);
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    lines.emplace_back(text);
    start = end + 1;
  }
  return lines;
}

std::vector<std::string> read_lines(const fs::path& path) {
  std::string bytes;
  if (!read_bytes(path, bytes)) throw FileError("cannot read " + path.filename().string());
  return split_lines(bytes);
}

bool delete_file(const fs::path& path) {
  std::error_code error;
  if (fs::remove(path, error)) return true;
  // A missing file makes remove return false with no error set, which counts as nothing to delete.
  if (!error || error == std::errc::no_such_file_or_directory) return false;
  throw FileError("cannot delete " + path.filename().string() + ": " + error.message());
}

namespace {

std::string upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

fs::path typed_file(const fs::path& folder, const std::string& typed) {
  const fs::path as_typed = folder / typed;
  std::error_code error;
  if (typed.empty() || fs::exists(as_typed, error)) return as_typed;
  // Taken from the joined path, so a typed name with a subfolder is searched for in that
  // subfolder.
  const fs::path parent = as_typed.parent_path();
  const std::string wanted = upper(as_typed.filename().string());
  fs::path match;
  int matches = 0;
  for (fs::directory_iterator it(parent, error), end; !error && it != end; it.increment(error)) {
    if (upper(it->path().filename().string()) == wanted) {
      match = it->path();
      ++matches;
    }
  }
  return matches == 1 ? match : as_typed;
}

}  // namespace tal
