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

}  // namespace

// Where the first LF, Ctrl-Z (where it ends the text) or, when CRs may end
// lines, CR stands in the bytes, or npos.
std::size_t LineReader::line_stop(std::string_view bytes, bool at_cr) const {
  char stops[3];
  std::size_t count = 0;
  stops[count++] = '\n';
  if (rules_.ctrl_z_ends_text) stops[count++] = kEndOfText;
  if (at_cr) stops[count++] = '\r';
  return bytes.find_first_of(std::string_view(stops, count));
}

LineReader::LineReader(const std::filesystem::path& path, std::uintmax_t byte_limit, LineRules rules)
    : rules_(rules), byte_limit_(byte_limit) {
  errno = 0;
  file_.reset(open_for_reading(path));
  if (!file_) {
    const int error_number = errno != 0 ? errno : EIO;
    fail(error_number);
    if (names_no_file(error_number)) state_ = State::kNotFound;
    return;
  }
  // A folder opens like a file here but has no lines to give.
  struct stat info {};
  if (::fstat(::fileno(file_.get()), &info) == 0 && S_ISDIR(info.st_mode)) fail(EISDIR);
}

LineReader::LineReader(std::string_view bytes, LineRules rules)
    : rules_(rules), data_(bytes), byte_limit_(std::numeric_limits<std::uintmax_t>::max()) {}

void LineReader::fail(int error_number) {
  state_ = State::kUnreadable;
  error_ = std::strerror(error_number);
  file_.reset();
  data_ = {};
}

bool LineReader::refill() {
  if (!file_) return false;
  if (bytes_read_ >= byte_limit_) {
    // Exactly at the limit the file may still end here.
    if (std::fgetc(file_.get()) != EOF) {
      state_ = State::kTooLarge;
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

bool LineReader::cr_ends_line() {
  if (line_ends_ == LineEnds::kUnknown) {
    // The last byte of the file ends its line either way.
    if (data_.empty() && !refill()) return true;
    const std::size_t after = data_.find_first_not_of('\r');
    line_ends_ = after != std::string_view::npos && data_[after] == '\n' ? LineEnds::kLf : LineEnds::kCr;
  }
  return line_ends_ == LineEnds::kCr;
}

bool LineReader::only_line_ends_follow() {
  for (;;) {
    if (data_.find_first_not_of(std::string_view("\r\n\x1a", 3)) != std::string_view::npos) return false;
    data_ = {};
    if (!refill()) return true;
  }
}

bool LineReader::next(std::string& line) {
  line.clear();
  if (state_ == State::kReading && text_after_end_) {
    state_ = State::kUnreadable;
    error_ = "text follows the end-of-file mark (Ctrl-Z) in line " + std::to_string(lines_);
  }
  if (state_ != State::kReading) return false;
  bool met_a_byte = false;    // a last line without a line end counts only then
  std::uintmax_t length = 0;  // of the whole line, kept or not
  // One character more than kept is gathered, so that a CR before the line
  // end is only taken off a line that was kept whole.
  const std::size_t longest = rules_.longest_line;
  const std::size_t gathered = longest == std::numeric_limits<std::size_t>::max() ? longest : longest + 1;
  const auto finish = [&] {
    if (length == line.size() && !line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() > longest) line.resize(longest);
  };
  for (;;) {
    if (data_.empty() && !refill()) {
      if (state_ != State::kReading) {  // a read error or too large: no line
        line.clear();
        return false;
      }
      state_ = State::kEnded;
      if (!met_a_byte) return false;
      finish();
      return true;
    }
    const std::size_t stop = line_stop(data_, line_ends_ != LineEnds::kLf);
    const std::string_view run = data_.substr(0, stop);
    if (!run.empty()) met_a_byte = true;
    length += run.size();
    if (line.size() < gathered) line.append(run.substr(0, gathered - line.size()));
    if (stop == std::string_view::npos) {
      data_ = {};
      continue;
    }
    const char end = data_[stop];
    data_.remove_prefix(stop + 1);
    if (end == '\r' && !cr_ends_line()) {
      // A character of the line; the CR of a CR LF is taken off at its end.
      met_a_byte = true;
      ++length;
      if (line.size() < gathered) line += '\r';
      continue;
    }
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
        return next(line);
      }
    }
    ++lines_;
    finish();
    return true;
  }
}

std::vector<std::string> remaining_lines(LineReader& reader) {
  std::vector<std::string> lines;
  for (std::string line; reader.next(line);) lines.push_back(std::move(line));
  return lines;
}

}  // namespace tal
