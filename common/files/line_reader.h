// Reading a text one line at a time: the one rule by which the suite cuts
// every file it reads into lines (decks, team tables, SIMILAR.FIL, PRINT.FIL
// and its copy, the graph templates, the reports read back):
//   - CR LF, LF alone and a CR that no LF follows each end exactly one line,
//     however a file mixes them (a CR at the end of one block and an LF at
//     the start of the next are one CR LF); no line holds a CR or an LF;
//   - a last line without a line end still counts, and an empty line is a
//     line;
//   - a Ctrl-Z ends the text when only line ends and Ctrl-Zs follow it, as
//     older systems wrote it; text after such a mark is a read failure, so
//     that no part of a file goes unread without a word;
//   - at most kLongestLine characters of a line are kept, the rest of the
//     line is read and dropped.
// A deck also leaves out the empty lines at its end, those that only empty
// lines follow: editors add them, and they are no cards.
//
// Only a regular file is read: a folder, a device or a named pipe is refused
// at once (it is opened without waiting, so a pipe that no program writes to
// holds nothing up), and the reader stops after a byte limit that the caller
// gives. Only one block of a file is held at a time, so a file far larger
// than any of the suite's costs no more memory than the lines a caller keeps.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/files/file_system.h"

namespace tal {

// The most characters kept of one line. A card image has 110 columns and a
// report line fewer than 200, so only a line of runaway bytes (a file that is
// no deck at all) is ever cut; the rest of such a line is read and dropped.
inline constexpr std::size_t kLongestLine = 64 * 1024;

// Whether the empty lines at the end of a text are lines.
enum class EmptyLinesAtEnd {
  kKept,     // every file but a deck
  kDropped,  // a deck: they are no cards
};

class LineReader {
 public:
  enum class State {
    kReading,     // lines may follow
    kEnded,       // the end of the file, or Ctrl-Z, was met
    kNotFound,    // no such file, or not a name a file can have
    kUnreadable,  // the file exists but is no regular file or could not be read
    kTooLarge,    // the byte limit was reached before the end
  };

  // Opens the file for reading on the given file system; the reader stops
  // with kTooLarge once byte_limit bytes have been read without meeting the
  // end.
  LineReader(const std::filesystem::path& path, std::uintmax_t byte_limit,
             EmptyLinesAtEnd at_end = EmptyLinesAtEnd::kKept, FileSystem& files = system_files());
  // Reads the given bytes, which must outlive the reader.
  explicit LineReader(std::string_view bytes, EmptyLinesAtEnd at_end = EmptyLinesAtEnd::kKept);
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;
  ~LineReader();

  // The next line, without its line end, into `line`; false when no line
  // is left (state() then tells why).
  bool next(std::string& line);
  // The same without a copy: the line as the reader holds it, valid until
  // the next call.
  bool next(std::string_view& line);

  // The next bytes of the file as they stand, for a copy that keeps every
  // byte; false when none are left (state() then tells why). Lines and
  // blocks are not to be mixed on one reader.
  bool next_block(std::string_view& bytes);

  State state() const { return state_; }
  // The system's words for why the file is missing or cannot be read, and
  // for kTooLarge how far it was read.
  const std::string& error() const { return error_; }

 private:
  bool refill();
  // Reads what the block holds room for: how many bytes, 0 at the end or
  // after a failure.
  std::size_t read_into(std::span<char> bytes);
  void close_file() noexcept;
  void fail(const FileSystemError& error);
  void fail(std::string reason);
  // The next line as the file holds it, empty lines at the end included;
  // valid until the next call.
  bool next_in_file(std::string_view& line);
  // Where the next line end or Ctrl-Z lies in the block, npos when the
  // block holds none.
  std::size_t line_stop();
  // The next `byte` in the block, or the block's end; `cached` remembers
  // the place found until the block is read past it.
  const char* next_of(char byte, const char*& cached) const;
  // The bytes the block now holds.
  void take_block(std::string_view bytes);
  // Whether nothing but line ends and Ctrl-Zs is left of the file.
  bool only_line_ends_follow();

  EmptyLinesAtEnd at_end_;
  FileSystem* files_ = nullptr;
  int file_ = -1;  // the open file, while there is one
  std::string block_;  // the bytes of the file not yet taken
  std::string_view data_;
  // The next LF, CR and Ctrl-Z of the block as last found; null for a new
  // block.
  const char* next_lf_ = nullptr;
  const char* next_cr_ = nullptr;
  const char* next_end_ = nullptr;
  std::string pieced_;  // a line that runs past a block's end, or one kept past a Ctrl-Z
  std::uintmax_t bytes_read_ = 0;
  std::uintmax_t byte_limit_ = 0;
  State state_ = State::kReading;
  std::string error_;
  bool after_cr_ = false;  // the last line ended in a CR: an LF next belongs to it
  long lines_ = 0;         // lines given so far, the one that held a Ctrl-Z included
  bool text_after_end_ = false;
  // Empty lines read ahead, and the line with text that followed them.
  long empty_lines_held_ = 0;
  bool line_held_ = false;
  std::string_view held_line_;
};

// The lines the reader has left, up to where it stops (its state() then
// tells why).
std::vector<std::string> remaining_lines(LineReader& reader);

}  // namespace tal
