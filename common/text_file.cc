#include "common/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <limits>
#include <random>
#include <span>
#include <system_error>
#include <utility>

#include "common/line_reader.h"
#include "common/open_reports.h"

namespace tal {

namespace fs = std::filesystem;

// ---------------------------------------------------------------------------
// Writing whole files

namespace {

std::string failure(const char* action, const fs::path& path, int error) {
  return std::string(action) + " " + path.filename().string() + ": " + std::strerror(error);
}

// An open file descriptor, closed when it goes out of scope.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  // Closes now: 0, or the errno of a failed close.
  int close() {
    const int fd = std::exchange(fd_, -1);
    return fd >= 0 && ::close(fd) != 0 ? errno : 0;
  }

 private:
  int fd_;
};

// Writes every byte and flushes them to the disk: 0, or the errno of the
// first failure (a full disk shows as ENOSPC, a file-size limit as EFBIG).
int write_and_sync(int fd, std::span<const std::string_view> pieces) {
  for (std::string_view bytes : pieces) {
    while (!bytes.empty()) {
      const ssize_t written = ::write(fd, bytes.data(), bytes.size());
      if (written < 0) {
        if (errno == EINTR) continue;
        return errno;
      }
      bytes.remove_prefix(static_cast<std::size_t>(written));
    }
  }
  // Files that cannot be synced (a pipe, a terminal) are written all the same.
  if (::fsync(fd) != 0 && errno != EINVAL && errno != EROFS) return errno;
  return 0;
}

// Opens a file without waiting: a named pipe that no program reads or
// writes would otherwise hold the open for ever (one with no reader then
// fails with ENXIO). Reads and writes wait as usual.
int open_without_waiting(const fs::path& path, int flags, mode_t mode = 0) {
  const int fd = ::open(path.c_str(), flags | O_NONBLOCK, mode);
  if (fd < 0) return fd;
  const int now = ::fcntl(fd, F_GETFL);
  if (now < 0 || ::fcntl(fd, F_SETFL, now & ~O_NONBLOCK) != 0) {
    const int error = errno;
    ::close(fd);
    errno = error;
    return -1;
  }
  return fd;
}

// Opens the file at its end, creating it when missing; `created` tells
// whether this call created it.
int open_for_append(const fs::path& path, bool& created) {
  // A second try covers a file that appears between the two opens.
  for (int attempt = 0; attempt < 2; ++attempt) {
    const int fd = open_without_waiting(path, O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd >= 0 || errno != ENOENT) return fd;
    const int made = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (made >= 0 || errno != EEXIST) {
      created = made >= 0;
      return made;
    }
  }
  return -1;
}

void append_whole(const fs::path& path, std::span<const std::string_view> bytes) {
  bool created = false;
  Descriptor file(open_for_append(path, created));
  if (!file.valid()) throw FileError(failure("cannot write", path, errno));
  struct stat before {};
  const bool regular = ::fstat(file.get(), &before) == 0 && S_ISREG(before.st_mode);
  int error = write_and_sync(file.get(), bytes);
  if (error == 0) error = file.close();
  if (error == 0) return;
  // Take back whatever part of the text reached the file.
  std::string message = failure("cannot write", path, error);
  if (created) {
    ::unlink(path.c_str());
  } else if (regular && (file.valid() ? ::ftruncate(file.get(), before.st_size)
                                      : ::truncate(path.c_str(), before.st_size)) != 0) {
    message += " (it could not be cut back to its old length)";
  }
  throw FileError(message);
}

// Creates a new file beside the target under a name of its own: the
// target's name, a point and six random letters or digits. O_EXCL with
// O_NOFOLLOW refuses any name that exists already, a link included, so a
// planted link cannot redirect the write.
Descriptor create_temporary(const fs::path& target, fs::path& temporary) {
  static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device source;
  std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
  int error = EEXIST;
  for (int attempt = 0; attempt < 100 && error == EEXIST; ++attempt) {
    std::string suffix = ".";
    for (int i = 0; i < 6; ++i) suffix += kLetters[pick(source)];
    temporary = target;
    temporary += suffix;
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0) return Descriptor(fd);
    error = errno;
  }
  throw FileError(failure("cannot write", target, error));
}

// Makes a rename in the folder last through a power failure; a folder that
// cannot be synced keeps the rename all the same.
void sync_folder(const fs::path& folder) {
  Descriptor dir(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.valid()) ::fsync(dir.get());
}

void replace_whole(const fs::path& path, std::span<const std::string_view> bytes) {
  fs::path temporary;
  Descriptor file = create_temporary(path, temporary);
  int error = write_and_sync(file.get(), bytes);
  if (error == 0) error = file.close();
  if (error == 0 && ::rename(temporary.c_str(), path.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temporary.c_str());
    throw FileError(failure("cannot replace", path, error));
  }
  sync_folder(path.parent_path());
}

}  // namespace

namespace {

void write_pieces(const fs::path& path, WriteMode mode, std::span<const std::string_view> pieces) {
  if (mode == WriteMode::kAppend) {
    append_whole(path, pieces);
  } else {
    replace_whole(path, pieces);
  }
}

}  // namespace

void write_text_file(const fs::path& path, WriteMode mode, std::string_view bytes) {
  write_pieces(path, mode, std::span(&bytes, 1));
}

void write_text_file(const fs::path& path, WriteMode mode, const TextBlocks& text) {
  write_pieces(path, mode, text.pieces());
}

// ---------------------------------------------------------------------------
// Report files

ReportFile::ReportFile(fs::path path, Mode mode, OpenReports* open_reports)
    : path_(std::move(path)),
      mode_(mode),
      open_reports_(open_reports),
      serial_(open_reports ? open_reports->opened() : 0) {}

ReportFile::ReportFile(ReportFile&& other) noexcept
    : LineOutput(other),
      path_(std::move(other.path_)),
      mode_(other.mode_),
      open_reports_(other.open_reports_),
      serial_(other.serial_),
      text_(std::move(other.text_)),
      column_(other.column_),
      closed_(std::exchange(other.closed_, true)) {}

ReportFile& ReportFile::operator=(ReportFile&& other) noexcept {
  if (this == &other) return *this;
  leave();
  path_ = std::move(other.path_);
  mode_ = other.mode_;
  open_reports_ = other.open_reports_;
  serial_ = other.serial_;
  text_ = std::move(other.text_);
  column_ = other.column_;
  closed_ = std::exchange(other.closed_, true);
  return *this;
}

ReportFile::~ReportFile() { leave(); }

void ReportFile::leave() noexcept {
  if (closed_ || open_reports_ == nullptr) return;
  closed_ = true;
  try {
    open_reports_->keep(serial_, std::move(path_), mode_, std::move(text_));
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
  }
}

void ReportFile::tab(int column) {
  if (column_ > column) print("\n");
  if (column_ < column) print(std::string(static_cast<std::size_t>(column - column_), ' '));
}

void ReportFile::close() {
  if (closed_) return;
  closed_ = true;
  write_text_file(path_, mode_, text_);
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

std::string read_bytes(const fs::path& path, std::uintmax_t byte_limit) {
  LineReader reader(path, byte_limit);
  std::string bytes;
  for (std::string_view block; reader.next_block(block);) bytes.append(block);
  if (reader.state() != LineReader::State::kEnded) reading_failed(path, reader);
  return bytes;
}

std::vector<std::string> split_lines(std::string_view bytes) {
  LineReader reader(bytes);
  return remaining_lines(reader);
}

std::vector<std::string> read_lines(const fs::path& path, std::uintmax_t byte_limit) {
  LineReader reader(path, byte_limit);
  std::vector<std::string> lines = remaining_lines(reader);
  if (reader.state() != LineReader::State::kEnded) reading_failed(path, reader);
  return lines;
}

void copy_text_file(const fs::path& from, const fs::path& to, std::uintmax_t byte_limit) {
  LineReader reader(from, byte_limit);
  if (reader.state() != LineReader::State::kReading) reading_failed(from, reader);
  fs::path temporary;
  Descriptor copy = create_temporary(to, temporary);
  int error = 0;
  for (std::string_view block; error == 0 && reader.next_block(block);) {
    error = write_and_sync(copy.get(), std::span<const std::string_view>(&block, 1));
  }
  if (error == 0) error = copy.close();
  if (error == 0 && reader.state() == LineReader::State::kEnded && ::rename(temporary.c_str(), to.c_str()) != 0) {
    error = errno;
  }
  if (error != 0 || reader.state() != LineReader::State::kEnded) {
    ::unlink(temporary.c_str());
    if (error != 0) throw FileError(failure("cannot replace", to, error));
    reading_failed(from, reader);
  }
  sync_folder(to.parent_path());
}

bool delete_file(const fs::path& path) {
  // unlink() removes files and links only; a folder is refused.
  if (::unlink(path.c_str()) == 0) return true;
  if (errno == ENOENT) return false;
  throw FileError(failure("cannot delete", path, errno));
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
