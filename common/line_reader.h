// Reading a text one line at a time: the one rule by which the suite cuts
// decks, reports and templates into lines. Lines end with CR LF or LF alone
// (or with CR alone, in a file whose first line end is one), a last line
// without a line end still counts, and an empty line is a line. A deck also
// ends at a Ctrl-Z byte, as older systems wrote it (text after such a mark
// is a read failure, so that no part of a file goes unread without a word),
// and keeps at most kLongestLine characters of a line. Only one block of a
// file is held at a time, so a file far larger than any deck, or a device
// that never ends, costs no more memory than the lines a caller keeps.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tal {

// The most characters kept of one line. A card image has 110 columns and a
// report line fewer than 200, so only a line of runaway bytes (a file that is
// no deck at all) is ever cut; the rest of such a line is read and dropped.
inline constexpr std::size_t kLongestLine = 64 * 1024;

// What ends the text and how much of a line is kept.
struct LineRules {
  bool ctrl_z_ends_text = true;
  std::size_t longest_line = kLongestLine;
};

// Decks: a Ctrl-Z ends them, runaway lines are cut.
inline constexpr LineRules kDeckLines{};
// Files the suite writes or supplies (reports, tables, templates): every
// byte is text and a line is as long as it is, so that a copy loses nothing.
inline constexpr LineRules kWholeLines{.ctrl_z_ends_text = false,
                                       .longest_line = std::numeric_limits<std::size_t>::max()};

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
  LineReader(const std::filesystem::path& path, std::uintmax_t byte_limit, LineRules rules = kDeckLines);
  // Reads the given bytes, which must outlive the reader.
  explicit LineReader(std::string_view bytes, LineRules rules = kDeckLines);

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
  std::size_t line_stop(std::string_view bytes, bool at_cr) const;
  // Whether the CR just taken ends its line; the first CR decides for the
  // whole file, by whether an LF follows it.
  bool cr_ends_line();
  // Whether nothing but line ends and Ctrl-Zs is left of the file.
  bool only_line_ends_follow();

  enum class LineEnds { kUnknown, kLf, kCr };

  LineRules rules_;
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

// The lines the reader has left, up to where it stops (its state() then
// tells why).
std::vector<std::string> remaining_lines(LineReader& reader);

}  // namespace tal
