#include "common/files/line_reader.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <algorithm>
#include <cstdio>
#include <random>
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
      {longest + "\r\nnext", {longest, "next"}},
      {longest + "BB\r\r\n", {longest, ""}},
      {longest + std::string(3 * kLongestLine, 'B'), {longest}},
  };
  for (const Case& c : cases) EXPECT_TRUE(lines_of(c.bytes) == c.lines) << c.bytes.size();
}

// CR LF, LF alone and a CR alone each end one line, however a file mixes
// them, also where a CR ends one block and its LF starts the next; an empty
// line is a line. A Ctrl-Z ends the text only when nothing but line ends
// follows it; otherwise the read fails after the line that holds it, so that
// no part of a file goes unread unannounced.
TEST(LineReader, EveryLineEndEndsOneLineAndTheEndOfTextMark) {
  using State = LineReader::State;
  const std::string block_edge(64 * 1024 - 1, 'B');  // its CR ends the first block
  struct Case {
    std::string bytes;
    std::vector<std::string> lines;
    State state;
    std::string error;
  } cases[] = {
      {"a\rb\r\rc", {"a", "b", "", "c"}, State::kEnded, ""},
      {"a\rb\r\nc\r\n", {"a", "b", "c"}, State::kEnded, ""},       // CR first, then CR LF
      {"a\r\nb\rc\r\nd", {"a", "b", "c", "d"}, State::kEnded, ""},  // a stray CR among CR LFs
      {"a\nb\r\n\rc\n\n", {"a", "b", "", "c", ""}, State::kEnded, ""},
      {"a\r\r\n", {"a", ""}, State::kEnded, ""},
      {"a\r", {"a"}, State::kEnded, ""},
      {block_edge + "\r\nnext\r\n", {block_edge, "next"}, State::kEnded, ""},
      {block_edge + "\r\rnext", {block_edge, "", "next"}, State::kEnded, ""},
      {"a\r\nb\r\n\x1a\r\n\x1a", {"a", "b"}, State::kEnded, ""},
      {"a\rb\x1a", {"a", "b"}, State::kEnded, ""},
      {"a\r\nb\x1a\r\nc\r\n", {"a", "b"}, State::kUnreadable,
       "text follows the end-of-file mark (Ctrl-Z) in line 2"},
      {"a\r\n\x1aX", {"a"}, State::kUnreadable, "text follows the end-of-file mark (Ctrl-Z) in line 2"},
  };
  for (const Case& c : cases) {
    LineReader reader(c.bytes);
    const std::vector<std::string> lines = remaining_lines(reader);
    EXPECT_TRUE(lines == c.lines) << c.bytes.substr(0, 20);
    EXPECT_EQ(reader.state(), c.state) << c.bytes.substr(0, 20);
    EXPECT_EQ(reader.error(), c.error) << c.bytes.substr(0, 20);
  }
}

// A deck leaves out the empty lines that only empty lines follow; an empty
// line among its cards stays a line, and other files keep them all.
TEST(LineReader, EmptyLinesAtTheEndOfADeck) {
  struct Case {
    std::string bytes;
    std::vector<std::string> deck;
    std::size_t all;  // lines of any other file
  } cases[] = {
      {"a\r\nb\r\n\r\n", {"a", "b"}, 3},
      {"a\r\nb\r\n\r\n\n\r\r\n", {"a", "b"}, 6},
      {"a\r\n\r\n\r\nb\r\n\r\n", {"a", "", "", "b"}, 5},
      {"a\r\n\r\n\x1a", {"a"}, 2},
      {"\r\n\r\n", {}, 2},
      {"a\r\n \r\n", {"a", " "}, 2},  // a blank is text
  };
  for (const Case& c : cases) {
    LineReader deck(c.bytes, EmptyLinesAtEnd::kDropped);
    EXPECT_TRUE(remaining_lines(deck) == c.deck) << c.bytes;
    EXPECT_EQ(deck.state(), LineReader::State::kEnded);
    LineReader other(c.bytes);
    EXPECT_EQ(remaining_lines(other).size(), c.all) << c.bytes;
  }
  // Far more empty lines than any deck holds are counted, not held.
  const std::string bytes = "a\r\n" + std::string(200000, '\n') + "b";
  LineReader many(bytes, EmptyLinesAtEnd::kDropped);
  EXPECT_EQ(remaining_lines(many).size(), 200002u);
}

// Only regular files are read: a named pipe that no program writes to, a
// device and a folder are refused at once, saying why.
TEST(LineReader, OnlyRegularFilesAreRead) {
  const std::string pipe = ::testing::TempDir() + "line_reader_pipe_" + std::to_string(::getpid());
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  struct Case {
    std::string path;
    std::string error;
  } cases[] = {
      {pipe, "Not a regular file"},
      {"/dev/zero", "Not a regular file"},
      {"/dev/null", "Not a regular file"},
      {::testing::TempDir(), "Is a directory"},
  };
  for (const Case& c : cases) {
    LineReader reader(c.path, 1000);
    std::string line;
    EXPECT_FALSE(reader.next(line)) << c.path;
    EXPECT_EQ(reader.state(), LineReader::State::kUnreadable) << c.path;
    EXPECT_EQ(reader.error(), c.error) << c.path;
  }
  ::unlink(pipe.c_str());
}

TEST(LineReader, MissingFileAndByteLimit) {
  LineReader missing("/no/such/folder/DECK.DOC", 100);
  std::string line;
  EXPECT_FALSE(missing.next(line));
  EXPECT_EQ(missing.state(), LineReader::State::kNotFound);
  EXPECT_EQ(missing.error(), "No such file or directory");

  // A sparse file far beyond the limit stops there, whatever its size.
  const std::string sparse = ::testing::TempDir() + "line_reader_sparse_" + std::to_string(::getpid());
  std::FILE* made = std::fopen(sparse.c_str(), "w");
  ASSERT_NE(made, nullptr);
  std::fclose(made);
  ASSERT_EQ(::truncate(sparse.c_str(), std::int64_t{3} << 30), 0);
  LineReader huge(sparse, 2 * 1024 * 1024);
  EXPECT_FALSE(huge.next(line));
  EXPECT_EQ(huge.state(), LineReader::State::kTooLarge);
  EXPECT_EQ(huge.error(), "it runs past 2 MiB");
  EXPECT_TRUE(line.empty());
  ::unlink(sparse.c_str());
}

// The lines of text, empty lines at the end kept, cut by the plainest
// reading of the rule: one character at a time.
std::vector<std::string> lines_one_by_one(const std::string& bytes) {
  std::vector<std::string> lines;
  std::string line;
  bool open = false;  // a line has begun
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    const char c = bytes[at];
    if (c == '\x1a') break;  // the texts below hold only line ends after it
    if (c != '\r' && c != '\n') {
      line += c;
      open = true;
      continue;
    }
    if (c == '\r' && at + 1 < bytes.size() && bytes[at + 1] == '\n') ++at;
    lines.push_back(line);
    line.clear();
    open = false;
  }
  if (open) lines.push_back(line);
  return lines;
}

// Files of many blocks with every kind of line end at random places, some
// lines running past a block's end and some CR LFs split by one, some
// ending in a Ctrl-Z: the lines, and the lines of a deck, are those cut one
// character at a time, and the same whether read from the file or from
// memory.
TEST(LineReader, LinesOfManyBlocksAsCutOneCharacterAtATime) {
  const std::string path = ::testing::TempDir() + "line_reader_blocks_" + std::to_string(::getpid());
  std::mt19937 random(5);
  for (int trial = 0; trial < 12; ++trial) {
    std::string bytes;
    const std::size_t size = 100000 + random() % 300000;
    while (bytes.size() < size) {
      const unsigned pick = random() % 100;
      if (pick < 3) bytes += '\r';
      else if (pick < 6) bytes += '\n';
      else if (pick < 9) bytes += "\r\n";
      else bytes += std::string(random() % (pick < 12 ? 70000 : 120), static_cast<char>('A' + pick % 26));
    }
    if (trial % 3 == 1) bytes += "\r\n\r\n\n";
    if (trial % 3 == 2) bytes += "\x1a\r\n\x1a";
    std::vector<std::string> expected = lines_one_by_one(bytes);
    std::vector<std::string> deck = expected;
    while (!deck.empty() && deck.back().empty()) deck.pop_back();
    for (std::string& line : expected) line.resize(std::min(line.size(), kLongestLine));
    for (std::string& line : deck) line.resize(std::min(line.size(), kLongestLine));

    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
    LineReader from_file(path, bytes.size());
    EXPECT_TRUE(remaining_lines(from_file) == expected) << "trial " << trial;
    EXPECT_EQ(from_file.state(), LineReader::State::kEnded) << from_file.error();
    LineReader deck_file(path, bytes.size(), EmptyLinesAtEnd::kDropped);
    EXPECT_TRUE(remaining_lines(deck_file) == deck) << "trial " << trial;
    LineReader in_memory(bytes);
    EXPECT_TRUE(remaining_lines(in_memory) == expected) << "trial " << trial;
  }
  ::unlink(path.c_str());
}

}  // namespace
}  // namespace tal
