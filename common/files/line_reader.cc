#include "common/files/line_reader.h"

#include <cerrno>
#include <algorithm>
#include <cstring>
#include <limits>

namespace tal {

namespace {

constexpr std::size_t kBlockBytes = 64 * 1024;
constexpr char kEndOfText = '\x1a';  // Ctrl-Z
constexpr std::string_view kLineStops("\n\r\x1a", 3);

// A byte limit in the words of a message: whole GiB or MiB where it is one.
std::string limit_text(std::uintmax_t bytes) {
  constexpr std::uintmax_t kMiB = 1024 * 1024;
  constexpr std::uintmax_t kGiB = 1024 * kMiB;
  if (bytes >= kGiB && bytes % kGiB == 0) return std::to_string(bytes / kGiB) + " GiB";
  if (bytes >= kMiB && bytes % kMiB == 0) return std::to_string(bytes / kMiB) + " MiB";
  return std::to_string(bytes) + " bytes";
}

}  // namespace

LineReader::LineReader(const std::filesystem::path& path, std::uintmax_t byte_limit, EmptyLinesAtEnd at_end,
                       FileSystem& files)
    : at_end_(at_end), files_(&files), byte_limit_(byte_limit) {
  try {
    file_ = files.open_for_reading(path);
    // A folder opens like a file here but has no lines to give; a device
    // or a pipe may give bytes without end, or none for ever.
    const FileStatus status = files.status(file_);
    if (status.kind == FileKind::kFolder) fail(FileSystemError(FileOperation::kOpen, EISDIR));
    else if (status.kind != FileKind::kRegular) fail("Not a regular file");
  } catch (const FileSystemError& error) {
    fail(error);
  }
}

LineReader::LineReader(std::string_view bytes, EmptyLinesAtEnd at_end)
    : at_end_(at_end), data_(bytes), byte_limit_(std::numeric_limits<std::uintmax_t>::max()) {}

LineReader::~LineReader() { close_file(); }

void LineReader::close_file() noexcept {
  if (file_ >= 0) close_quietly(*files_, file_);
  file_ = -1;
}

void LineReader::fail(const FileSystemError& error) {
  fail(error.what());
  if (error.missing() && error.operation() == FileOperation::kOpen) state_ = State::kNotFound;
}

void LineReader::fail(std::string reason) {
  state_ = State::kUnreadable;
  error_ = std::move(reason);
  close_file();
  data_ = {};
}

std::size_t LineReader::read_into(std::span<char> bytes) {
  try {
    return files_->read(file_, bytes);
  } catch (const FileSystemError& error) {
    fail(error);
    return 0;
  }
}

bool LineReader::refill() {
  if (file_ < 0) return false;
  if (bytes_read_ >= byte_limit_) {
    // Exactly at the limit the file may still end here.
    char next = 0;
    if (read_into(std::span(&next, 1)) != 0) {
      state_ = State::kTooLarge;
      error_ = "it runs past " + limit_text(byte_limit_);
      close_file();
    }
    return false;
  }
  block_.resize(kBlockBytes);
  const std::size_t wanted =
      static_cast<std::size_t>(std::min<std::uintmax_t>(kBlockBytes, byte_limit_ - bytes_read_));
  const std::size_t got = read_into(std::span(block_.data(), wanted));
  if (got == 0) return false;
  bytes_read_ += got;
  take_block(std::string_view(block_.data(), got));
  return true;
}

bool LineReader::only_line_ends_follow() {
  for (;;) {
    if (data_.find_first_not_of(kLineStops) != std::string_view::npos) return false;
    data_ = {};
    if (!refill()) return true;
  }
}

const char* LineReader::next_of(char byte, const char*& cached) const {
  const char* const begin = data_.data();
  const char* const end = begin + data_.size();
  if (cached == nullptr || cached < begin) {
    const void* found = std::memchr(begin, byte, data_.size());
    cached = found != nullptr ? static_cast<const char*>(found) : end;
  }
  return cached;
}

std::size_t LineReader::line_stop() {
  // A CR or a Ctrl-Z is rare in most files, an LF ends nearly every line of
  // some; each is looked for once and the place remembered until passed.
  const char* const stop = std::min({next_of('\n', next_lf_), next_of('\r', next_cr_), next_of(kEndOfText, next_end_)});
  const std::size_t at = static_cast<std::size_t>(stop - data_.data());
  return at < data_.size() ? at : std::string_view::npos;
}

void LineReader::take_block(std::string_view bytes) {
  data_ = bytes;
  next_lf_ = next_cr_ = next_end_ = nullptr;
}

bool LineReader::next_in_file(std::string_view& line) {
  line = {};
  if (state_ == State::kReading && text_after_end_) {
    state_ = State::kUnreadable;
    error_ = "text follows the end-of-file mark (Ctrl-Z) in line " + std::to_string(lines_);
  }
  if (state_ != State::kReading) return false;
  bool met_a_byte = false;  // a last line without a line end counts only then
  bool pieced = false;      // the line runs on past the block: it is gathered in pieced_
  const auto piece_on = [this](std::string_view run) {
    if (pieced_.size() < kLongestLine) pieced_.append(run.substr(0, kLongestLine - pieced_.size()));
  };
  for (;;) {
    if (data_.empty() && !refill()) {
      if (state_ != State::kReading) return false;  // a read error or too large: no line
      state_ = State::kEnded;
      if (!met_a_byte) return false;
      ++lines_;
      line = pieced_;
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
    const std::size_t stop = line_stop();
    const std::string_view run = data_.substr(0, stop);
    if (!run.empty()) met_a_byte = true;
    if (stop == std::string_view::npos) {
      if (!pieced) pieced_.clear();
      pieced = true;
      piece_on(run);
      data_ = {};
      continue;
    }
    if (pieced) {
      piece_on(run);
      line = pieced_;
    } else {
      line = run.substr(0, kLongestLine);
    }
    const char end = data_[stop];
    data_.remove_prefix(stop + 1);
    after_cr_ = end == '\r';
    if (end == kEndOfText) {
      // The end of the text, as older systems marked it. Text after the
      // mark would go unread, so the line before it is the last one given
      // and the next read fails, saying why. Looking reads on past the
      // block, so the line is kept apart first.
      if (!pieced) pieced_.assign(line);
      line = pieced_;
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

bool LineReader::next(std::string_view& line) {
  line = {};
  if (empty_lines_held_ > 0) {
    --empty_lines_held_;
    return true;
  }
  if (line_held_) {
    line_held_ = false;
    line = held_line_;
    return true;
  }
  if (!next_in_file(line)) return false;
  if (!line.empty() || at_end_ == EmptyLinesAtEnd::kKept) return true;
  // An empty line counts only when a line with text comes after it; the
  // empty lines between are counted, not held. The line with text stays
  // where the reader found it until it is given.
  long empty_lines = 1;
  while (next_in_file(held_line_)) {
    if (!held_line_.empty()) {
      line_held_ = true;
      empty_lines_held_ = empty_lines - 1;
      line = {};
      return true;
    }
    ++empty_lines;
  }
  line = {};
  return false;
}

bool LineReader::next(std::string& line) {
  std::string_view view;
  const bool given = next(view);
  line.assign(view);
  return given;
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
