#include "common/line_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <limits>

namespace tal {

namespace {

constexpr std::size_t kBlockBytes = 64 * 1024;
constexpr char kEndOfText = '\x1a';  // Ctrl-Z
constexpr std::string_view kLineStops("\n\r\x1a", 3);

// An opening that failed because the name leads to no file at all.
bool names_no_file(int error_number) {
  return error_number == ENOENT || error_number == ENOTDIR || error_number == ENAMETOOLONG;
}

// Opens the file for reading without waiting: a named pipe that no program
// writes to would otherwise hold the open for ever. Reads wait as usual.
std::FILE* open_for_reading(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return nullptr;
  const int flags = ::fcntl(fd, F_GETFL);
  std::FILE* file = flags >= 0 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0 ? ::fdopen(fd, "rb") : nullptr;
  if (file == nullptr) {
    const int error_number = errno;
    ::close(fd);
    errno = error_number;
  }
  return file;
}

// A byte limit in the words of a message: whole MiB where it is one.
std::string limit_text(std::uintmax_t bytes) {
  constexpr std::uintmax_t kMiB = 1024 * 1024;
  if (bytes >= kMiB && bytes % kMiB == 0) return std::to_string(bytes / kMiB) + " MiB";
  return std::to_string(bytes) + " bytes";
}

}  // namespace

LineReader::LineReader(const std::filesystem::path& path, std::uintmax_t byte_limit, EmptyLinesAtEnd at_end)
    : at_end_(at_end), byte_limit_(byte_limit) {
  errno = 0;
  file_.reset(open_for_reading(path));
  if (!file_) {
    const int error_number = errno != 0 ? errno : EIO;
    fail(error_number);
    if (names_no_file(error_number)) state_ = State::kNotFound;
    return;
  }
  // A folder opens like a file here but has no lines to give; a device or a
  // pipe may give bytes without end, or none for ever.
  struct stat info {};
  if (::fstat(::fileno(file_.get()), &info) != 0) fail(errno != 0 ? errno : EIO);
  else if (S_ISDIR(info.st_mode)) fail(EISDIR);
  else if (!S_ISREG(info.st_mode)) fail("Not a regular file");
}

LineReader::LineReader(std::string_view bytes, EmptyLinesAtEnd at_end)
    : at_end_(at_end), data_(bytes), byte_limit_(std::numeric_limits<std::uintmax_t>::max()) {}

void LineReader::fail(int error_number) { fail(std::strerror(error_number)); }

void LineReader::fail(std::string reason) {
  state_ = State::kUnreadable;
  error_ = std::move(reason);
  file_.reset();
  data_ = {};
}

bool LineReader::refill() {
  if (!file_) return false;
  if (bytes_read_ >= byte_limit_) {
    // Exactly at the limit the file may still end here.
    if (std::fgetc(file_.get()) != EOF) {
      state_ = State::kTooLarge;
      error_ = "it runs past " + limit_text(byte_limit_);
      file_.reset();
      return false;
    }
    if (std::ferror(file_.get())) fail(errno != 0 ? errno : EIO);
    return false;
  }
  block_.resize(kBlockBytes);
  const std::size_t wanted =
      static_cast<std::size_t>(std::min<std::uintmax_t>(kBlockBytes, byte_limit_ - bytes_read_));
  errno = 0;
  const std::size_t got = std::fread(block_.data(), 1, wanted, file_.get());
  if (got == 0) {
    if (std::ferror(file_.get())) fail(errno != 0 ? errno : EIO);
    return false;
  }
  bytes_read_ += got;
  data_ = std::string_view(block_.data(), got);
  return true;
}

bool LineReader::only_line_ends_follow() {
  for (;;) {
    if (data_.find_first_not_of(kLineStops) != std::string_view::npos) return false;
    data_ = {};
    if (!refill()) return true;
  }
}

bool LineReader::next_in_file(std::string& line) {
  line.clear();
  if (state_ == State::kReading && text_after_end_) {
    state_ = State::kUnreadable;
    error_ = "text follows the end-of-file mark (Ctrl-Z) in line " + std::to_string(lines_);
  }
  if (state_ != State::kReading) return false;
  bool met_a_byte = false;  // a last line without a line end counts only then
  for (;;) {
    if (data_.empty() && !refill()) {
      if (state_ != State::kReading) {  // a read error or too large: no line
        line.clear();
        return false;
      }
      state_ = State::kEnded;
      if (!met_a_byte) return false;
      ++lines_;
      return true;
    }
    if (after_cr_) {
      // The LF of a CR LF, also where the CR ended the block before.
      after_cr_ = false;
      if (data_.front() == '\n') {
        data_.remove_prefix(1);
        continue;
      }
    }
    const std::size_t stop = data_.find_first_of(kLineStops);
    const std::string_view run = data_.substr(0, stop);
    if (!run.empty()) met_a_byte = true;
    if (line.size() < kLongestLine) line.append(run.substr(0, kLongestLine - line.size()));
    if (stop == std::string_view::npos) {
      data_ = {};
      continue;
    }
    const char end = data_[stop];
    data_.remove_prefix(stop + 1);
    after_cr_ = end == '\r';
    if (end == kEndOfText) {
      // The end of the text, as older systems marked it. Text after the
      // mark would go unread, so the line before it is the last one given
      // and the next read fails, saying why.
      text_after_end_ = !only_line_ends_follow();
      if (state_ != State::kReading) return false;  // a read error while looking
      if (!text_after_end_) state_ = State::kEnded;
      data_ = {};
      if (!met_a_byte) {
        if (!text_after_end_) return false;
        ++lines_;
        return next_in_file(line);
      }
    }
    ++lines_;
    return true;
  }
}

bool LineReader::next(std::string& line) {
  if (empty_lines_held_ > 0) {
    --empty_lines_held_;
    line.clear();
    return true;
  }
  if (line_held_) {
    line_held_ = false;
    line = std::move(held_line_);
    held_line_.clear();
    return true;
  }
  if (!next_in_file(line)) return false;
  if (!line.empty() || at_end_ == EmptyLinesAtEnd::kKept) return true;
  // An empty line counts only when a line with text comes after it; the
  // empty lines between are counted, not held.
  long empty_lines = 1;
  while (next_in_file(held_line_)) {
    if (!held_line_.empty()) {
      line_held_ = true;
      empty_lines_held_ = empty_lines - 1;
      return true;
    }
    ++empty_lines;
  }
  return false;
}

bool LineReader::next_block(std::string_view& bytes) {
  bytes = {};
  if (state_ != State::kReading) return false;
  if (data_.empty() && !refill()) {
    if (state_ == State::kReading) state_ = State::kEnded;
    return false;
  }
  bytes = data_;
  data_ = {};
  return true;
}

std::vector<std::string> remaining_lines(LineReader& reader) {
  std::vector<std::string> lines;
  for (std::string line; reader.next(line);) lines.push_back(std::move(line));
  return lines;
}

}  // namespace tal
