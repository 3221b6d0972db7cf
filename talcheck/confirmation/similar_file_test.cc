#include "talcheck/confirmation/similar_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "common/files/line_reader.h"
#include "common/files/text_file.h"
#include "tests/similar_file_read_back.h"
#include "tests/test_folder.h"

namespace tal::talcheck {
namespace {

using tal::testing::read_back;
using tal::testing::similar_file_contents;
using tal::testing::SimilarFileContents;

std::vector<std::string> heading() {
  std::vector<std::string> lines;
  for (int i = 1; i <= 9; ++i) lines.push_back("HEADING " + std::to_string(i));
  lines.emplace_back();
  return lines;
}

TEST(SimilarFile, NonEmptyLinesAfterTheHeadingLessTheClosingHyphens) {
  std::vector<std::string> file = heading();
  for (const char* line : {"PAIR 1", "PAIR 2", "", "PAIR 3", "", "-----"}) file.emplace_back(line);
  const SimilarFileContents contents = similar_file_contents(file);
  EXPECT_EQ(contents.heading, heading());
  EXPECT_EQ(contents.similarity_lines, (std::vector<std::string>{"PAIR 1", "PAIR 2", "PAIR 3"}));
}

// SIMILAR.FIL read from the disk as a person sees it in an editor: a stray
// CR or a CR alone ends one line, and a Ctrl-Z at the end adds none.
TEST(SimilarFile, ReadWithMixedLineEndsAndAnEndOfTextMark) {
  testing::TestFolder folder;
  std::string bytes;
  for (const std::string& line : heading()) bytes += line + "\r\n";
  folder.write("SIMILAR.FIL", bytes + "PAIR 1\rPAIR 2\r\n\nPAIR 3\n-----\r\n\x1a");
  LineReader first(folder / "SIMILAR.FIL", kLargestTextBytes);
  LineReader second(folder / "SIMILAR.FIL", kLargestTextBytes);
  const SimilarFileContents contents = read_back(first, second);
  EXPECT_EQ(contents.heading, heading());
  EXPECT_EQ(contents.similarity_lines, (std::vector<std::string>{"PAIR 1", "PAIR 2", "PAIR 3"}));
}

// A large contest's listing runs past what the suite reads of other
// files: it is read to its end. Past its lines the file here holds 200 MB
// of zeros on no room of the disk, one line with no line end, kept cut.
TEST(SimilarFile, ListingPastTheOtherFilesLimitIsReadToItsEnd) {
  testing::TestFolder folder;
  std::string bytes;
  for (const std::string& line : heading()) bytes += line + "\r\n";
  folder.write("SIMILAR.FIL", bytes + "PAIR 1\r\n");
  ASSERT_EQ(::truncate((folder / "SIMILAR.FIL").c_str(), off_t{200} << 20), 0);
  ASSERT_GT(off_t{200} << 20, static_cast<off_t>(kLargestTextBytes));
  LineReader reader(folder / "SIMILAR.FIL", kLargestSimilarFileBytes);
  const SimilarFileOutline outline = similar_file_outline(reader);
  EXPECT_EQ(reader.state(), LineReader::State::kEnded);
  EXPECT_EQ(outline.similarity_lines, 2);
}

TEST(SimilarFile, FilesWithoutPairs) {
  std::vector<std::string> none = heading();
  none.emplace_back("-----");
  EXPECT_TRUE(similar_file_contents(none).similarity_lines.empty());
  const SimilarFileContents cut = similar_file_contents({"HEADING 1", "", "HEADING 3"});
  EXPECT_EQ(cut.heading.size(), 3u);
  EXPECT_TRUE(cut.similarity_lines.empty());
  EXPECT_TRUE(similar_file_contents({}).similarity_lines.empty());
}

TEST(SimilarFile, ReportResetAfterTenPairsKeepsItsLastPair) {
  std::vector<std::string> file = heading();
  for (const char* line : {"PAIR 1", "", "PAIR 2"}) file.emplace_back(line);
  EXPECT_EQ(similar_file_contents(file).similarity_lines, (std::vector<std::string>{"PAIR 1", "PAIR 2"}));
}

TEST(SimilarFile, KeepsEveryLineOfALongFile) {
  std::vector<std::string> file = heading();
  for (int i = 1; i <= 150; ++i) file.push_back("PAIR " + std::to_string(i));
  file.emplace_back("-----");
  const SimilarFileContents contents = similar_file_contents(file);
  ASSERT_EQ(contents.similarity_lines.size(), 150u);
  EXPECT_EQ(contents.similarity_lines.back(), "PAIR 150");
}

TEST(SimilarFile, IdFieldsOfALine) {
  const IdPair ids =
      similarity_line_ids("101001011  103001002    4   10    2      4     14     15     16     90     93");
  EXPECT_EQ(ids.first, "101001011");
  EXPECT_EQ(ids.second, "103001002");
  const IdPair short_line = similarity_line_ids("101001011  1030");
  EXPECT_EQ(short_line.first, "101001011");
  EXPECT_EQ(short_line.second, "1030");
}

}  // namespace
}  // namespace tal::talcheck
