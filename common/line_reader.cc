#include "common/line_reader.h"

#include <sys/stat.h>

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

}  // namespace

// Where the first line end, or a Ctrl-Z that ends the text, stands in the
// bytes, or npos.
std::size_t LineReader::line_stop(std::string_view bytes) const {
  const void* end = std::memchr(bytes.data(), '\n', bytes.size());
  const std::size_t limit = end ? static_cast<std::size_t>(static_cast<const char*>(end) - bytes.data()) : bytes.size();
  const void* ctrl_z = rules_.ctrl_z_ends_text ? std::memchr(bytes.data(), kEndOfText, limit) : nullptr;
  if (ctrl_z) return static_cast<std::size_t>(static_cast<const char*>(ctrl_z) - bytes.data());
  return end ? limit : std::string_view::npos;
}

LineReader::LineReader(const std::filesystem::path& path, std::uintmax_t byte_limit, LineRules rules)
    : rules_(rules), byte_limit_(byte_limit) {
  errno = 0;
  file_.reset(std::fopen(path.c_str(), "rb"));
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

bool LineReader::next(std::string& line) {
  line.clear();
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
    const std::size_t stop = line_stop(data_);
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
    if (end == kEndOfText) {
      state_ = State::kEnded;
      data_ = {};
      if (!met_a_byte) return false;
    }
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
