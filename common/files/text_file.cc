#include "common/files/text_file.h"

#include <cctype>
#include <cerrno>
#include <utility>

#include "common/files/file_set.h"
#include "common/files/line_reader.h"
#include "common/files/open_reports.h"

namespace tal {

namespace fs = std::filesystem;

// ---------------------------------------------------------------------------
// Writing whole files

namespace {

// A streamed report holds at most about this much text before it goes to
// its set: large writes, few of them, little memory.
constexpr std::size_t kStreamedBlock = std::size_t{4} << 20;

}  // namespace

// A file written alone is a set of one.
void write_text_file(const fs::path& path, WriteMode mode, std::string_view bytes, FileSystem& files) {
  FileSet set(files);
  set.write(path, mode, bytes);
  set.commit();
}

void write_text_file(const fs::path& path, WriteMode mode, const TextBlocks& text, FileSystem& files) {
  FileSet set(files);
  set.write(path, mode, text);
  set.commit();
}

// ---------------------------------------------------------------------------
// Report files

ReportFile::ReportFile(fs::path path, Mode mode, OpenReports* open_reports, FileSystem& files)
    : path_(std::move(path)),
      mode_(mode),
      open_reports_(open_reports),
      files_(&files),
      serial_(open_reports ? open_reports->opened() : 0) {}

ReportFile::ReportFile(ReportFile&& other) noexcept
    : LineOutput(other),
      path_(std::move(other.path_)),
      mode_(other.mode_),
      open_reports_(other.open_reports_),
      files_(other.files_),
      serial_(other.serial_),
      text_(std::move(other.text_)),
      column_(other.column_),
      closed_(std::exchange(other.closed_, true)),
      stream_(std::exchange(other.stream_, nullptr)),
      streamed_(other.streamed_) {}

ReportFile& ReportFile::operator=(ReportFile&& other) noexcept {
  if (this == &other) return *this;
  leave();
  path_ = std::move(other.path_);
  mode_ = other.mode_;
  open_reports_ = other.open_reports_;
  files_ = other.files_;
  serial_ = other.serial_;
  text_ = std::move(other.text_);
  column_ = other.column_;
  closed_ = std::exchange(other.closed_, true);
  stream_ = std::exchange(other.stream_, nullptr);
  streamed_ = other.streamed_;
  return *this;
}

ReportFile::~ReportFile() { leave(); }

void ReportFile::leave() noexcept {
  if (closed_ || open_reports_ == nullptr) return;
  closed_ = true;
  try {
    // What a streamed report has not yet streamed goes after the rest.
    open_reports_->keep(serial_, std::move(path_), mode_now(), std::move(text_));
  } catch (...) {
    // Out of memory while the run unwinds: the report is dropped, as an
    // unfinished report is.
  }
}

void ReportFile::print(std::string_view text) {
  // Whole runs between line ends at a time: a large report is millions of
  // characters.
  for (;;) {
    const std::size_t end = text.find('\n');
    const std::string_view run = text.substr(0, end);
    text_ += run;
    column_ += static_cast<int>(run.size());
    if (end == std::string_view::npos) return;
    text_ += "\r\n";
    column_ = 1;
    text.remove_prefix(end + 1);
    if (stream_ != nullptr && text_.size() >= kStreamedBlock) stream_text();
  }
}

void ReportFile::write_bytes(std::string_view bytes) {
  text_ += bytes;
  if (stream_ != nullptr && text_.size() >= kStreamedBlock) stream_text();
}

void ReportFile::stream_into(FileSet& set) { stream_ = &set; }

void ReportFile::stream_text() {
  // The first text of a replaced report starts its temporary file, even
  // when it is empty, so that the file is written whatever follows.
  if (text_.empty() && streamed_) return;
  TextBlocks text = std::exchange(text_, {});
  stream_->write(path_, mode_now(), text);
  streamed_ = true;
}

void ReportFile::tab(int column) {
  if (column_ > column) print("\n");
  if (column_ < column) print(std::string(static_cast<std::size_t>(column - column_), ' '));
}

void ReportFile::close() {
  if (closed_) return;
  if (stream_ != nullptr) {
    close_into(*stream_);
    stream_->commit();
    return;
  }
  closed_ = true;
  write_text_file(path_, mode_, text_, *files_);
}

void ReportFile::close_into(FileSet& set) {
  if (closed_) return;
  closed_ = true;
  if (stream_ != nullptr && stream_ != &set) throw std::logic_error("a streamed report is closed into its own set");
  set.write(path_, mode_now(), text_);
  text_ = {};
}

// ---------------------------------------------------------------------------
// Reading and deleting

namespace {

// Why the reader stopped short of the file's end, as a FileError.
[[noreturn]] void reading_failed(const fs::path& path, const LineReader& reader) {
  throw FileError("cannot read " + path.filename().string() + ": " + reader.error(),
                  reader.state() == LineReader::State::kNotFound);
}

}  // namespace

std::string read_bytes(const fs::path& path, std::uintmax_t byte_limit, FileSystem& files) {
  LineReader reader(path, byte_limit, EmptyLinesAtEnd::kKept, files);
  std::string bytes;
  for (std::string_view block; reader.next_block(block);) bytes.append(block);
  if (reader.state() != LineReader::State::kEnded) reading_failed(path, reader);
  return bytes;
}

std::vector<std::string> split_lines(std::string_view bytes) {
  LineReader reader(bytes);
  return remaining_lines(reader);
}

std::vector<std::string> read_lines(const fs::path& path, std::uintmax_t byte_limit, FileSystem& files) {
  LineReader reader(path, byte_limit, EmptyLinesAtEnd::kKept, files);
  std::vector<std::string> lines = remaining_lines(reader);
  if (reader.state() != LineReader::State::kEnded) reading_failed(path, reader);
  return lines;
}

void copy_text_file(const fs::path& from, const fs::path& to, std::uintmax_t byte_limit, FileSystem& files) {
  LineReader reader(from, byte_limit, EmptyLinesAtEnd::kKept, files);
  if (reader.state() != LineReader::State::kReading) reading_failed(from, reader);
  // The copy is a set of one: the first block replaces, the later ones are
  // appended to the new text, and nothing is in place before the commit.
  FileSet set(files);
  set.write(to, WriteMode::kReplace, std::string_view());
  for (std::string_view block; reader.next_block(block);) set.write(to, WriteMode::kAppend, block);
  if (reader.state() != LineReader::State::kEnded) {
    set.drop();
    reading_failed(from, reader);
  }
  set.commit();
}

bool delete_file(const fs::path& path, FileSystem& files) {
  // Files and links only are removed; a folder is refused.
  try {
    files.unlink(path);
    return true;
  } catch (const FileSystemError& error) {
    if (error.number() == ENOENT) return false;
    throw FileError("cannot delete " + path.filename().string() + ": " + error.what());
  }
}

namespace {

std::string upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

fs::path typed_file(const fs::path& folder, const std::string& typed, FileSystem& files) {
  const fs::path as_typed = folder / typed;
  if (typed.empty() || file_exists(files, as_typed)) return as_typed;
  const fs::path parent = as_typed.parent_path();
  const std::string wanted = upper(as_typed.filename().string());
  std::vector<std::string> names;
  try {
    names = files.list(parent);
  } catch (const FileSystemError&) {
    return as_typed;
  }
  fs::path match;
  int matches = 0;
  for (const std::string& name : names) {
    if (upper(name) == wanted) {
      match = parent / name;
      ++matches;
    }
  }
  return matches == 1 ? match : as_typed;
}

}  // namespace tal
