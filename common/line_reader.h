// Reading a deck one line at a time. Lines end with CR LF or LF alone (or
// with CR alone, in a file whose first line end is one), a last line
// without a line end still counts, an empty line is a line, and a Ctrl-Z
// byte ends the text as older systems wrote it; text after such a mark is
// a read failure, so that no part of a file goes unread without a word. Only one block of the
// file is held at a time, so a file far larger than any deck, or a device
// that never ends, costs no more memory than the lines a caller keeps.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace tal {

// The most characters kept of one line. A card image has 110 columns and a
// report line fewer than 200, so only a line of runaway bytes (a file that is
// no deck at all) is ever cut; the rest of such a line is read and dropped.
inline constexpr std::size_t kLongestLine = 64 * 1024;

class LineReader {
 public:
  enum class State {
    kReading,     // lines may follow
    kEnded,       // the end of the file, or Ctrl-Z, was met
    kNotFound,    // no such file, or not a name a file can have
    kUnreadable,  // the file exists but could not be opened or read
    kTooLarge,    // the byte limit was reached before the end
  };

  // Opens the file for reading; the reader stops with kTooLarge once
  // byte_limit bytes have been read without meeting the end.
  LineReader(const std::filesystem::path& path, std::uintmax_t byte_limit);
  // Reads the given bytes, which must outlive the reader.
  explicit LineReader(std::string_view bytes);

  // The next line, without its line end, into `line`; false when no line
  // is left (state() then tells why).
  bool next(std::string& line);

  State state() const { return state_; }
  // The system's words for why the file is missing or cannot be read.
  const std::string& error() const { return error_; }

 private:
  struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };

  bool refill();
  void fail(int error_number);
  // Whether the CR just taken ends its line; the first CR decides for the
  // whole file, by whether an LF follows it.
  bool cr_ends_line();
  // Whether nothing but line ends and Ctrl-Zs is left of the file.
  bool only_line_ends_follow();

  enum class LineEnds { kUnknown, kLf, kCr };

  std::unique_ptr<std::FILE, FileCloser> file_;
  std::string block_;  // the bytes of the file not yet taken
  std::string_view data_;
  std::uintmax_t bytes_read_ = 0;
  std::uintmax_t byte_limit_ = 0;
  State state_ = State::kReading;
  std::string error_;
  LineEnds line_ends_ = LineEnds::kUnknown;
  long lines_ = 0;  // lines given so far, the one that held a Ctrl-Z included
  bool text_after_end_ = false;
};

}  // namespace tal
