#include "common/line_reader.h"

#include <gtest/gtest.h>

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
