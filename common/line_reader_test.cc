#include "common/line_reader.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace tal {
namespace {

std::vector<std::string> lines_of(const std::string& bytes) {
  LineReader reader(bytes);
  std::vector<std::string> lines = remaining_lines(reader);
  EXPECT_EQ(reader.state(), LineReader::State::kEnded);
  return lines;
}

TEST(LineReader, RunawayLinesAreCutAtTheLongestKeptLength) {
  const std::string longest(kLongestLine, 'A');
  struct Case {
    std::string bytes;
    std::vector<std::string> lines;
  } cases[] = {
      {longest + "B\r\nnext\r\n", {longest, "next"}},
      {longest + "\r\nnext", {longest, "next"}},  // the CR of a line kept whole is no character
      {longest + "\r\r\n", {longest}},            // a CR within a cut line is cut away with it
      {longest + std::string(3 * kLongestLine, 'B'), {longest}},
  };
  for (const Case& c : cases) EXPECT_TRUE(lines_of(c.bytes) == c.lines) << c.bytes.size();
}

// A file whose lines end in CR alone reads as its lines; in a file of CR LF
// or LF ends, a CR stays a character. A Ctrl-Z ends the text only when
// nothing but line ends follows it; otherwise the read fails after the line
// that holds it, so that no part of a deck goes unread unannounced.
TEST(LineReader, CrAloneAndTheEndOfTextMark) {
  using State = LineReader::State;
  struct Case {
    std::string bytes;
    std::vector<std::string> lines;
    State state;
    std::string error;
  } cases[] = {
      {"a\rb\r\rc", {"a", "b", "", "c"}, State::kEnded, ""},
      {"a\r\r\nb\rc\r\n", {"a\r", "b\rc"}, State::kEnded, ""},  // the first line end decides
      {"a\r", {"a"}, State::kEnded, ""},
      {"a\r\nb\r\n\x1a\r\n\x1a", {"a", "b"}, State::kEnded, ""},
      {"a\r\nb\x1a\r\nc\r\n", {"a", "b"}, State::kUnreadable,
       "text follows the end-of-file mark (Ctrl-Z) in line 2"},
      {"a\r\n\x1aX", {"a"}, State::kUnreadable, "text follows the end-of-file mark (Ctrl-Z) in line 2"},
  };
  for (const Case& c : cases) {
    LineReader reader(c.bytes);
    std::vector<std::string> lines;
    for (std::string line; reader.next(line);) lines.push_back(line);
    EXPECT_EQ(lines, c.lines) << c.bytes;
    EXPECT_EQ(reader.state(), c.state) << c.bytes;
    EXPECT_EQ(reader.error(), c.error) << c.bytes;
  }
}

// A named pipe that no program writes to gives no lines, at once.
TEST(LineReader, PipeWithoutWriterEndsAtOnce) {
  const std::string pipe = ::testing::TempDir() + "line_reader_pipe_" + std::to_string(::getpid());
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  LineReader reader(pipe, 1000);
  std::string line;
  EXPECT_FALSE(reader.next(line));
  EXPECT_EQ(reader.state(), LineReader::State::kEnded);
  ::unlink(pipe.c_str());
}

TEST(LineReader, MissingFileAndByteLimit) {
  LineReader missing("/no/such/folder/DECK.DOC", 100);
  std::string line;
  EXPECT_FALSE(missing.next(line));
  EXPECT_EQ(missing.state(), LineReader::State::kNotFound);
  EXPECT_EQ(missing.error(), "No such file or directory");

  LineReader endless("/dev/zero", 100000);
  EXPECT_FALSE(endless.next(line));
  EXPECT_EQ(endless.state(), LineReader::State::kTooLarge);
  EXPECT_TRUE(line.empty());
}

}  // namespace
}  // namespace tal
