// SIMILAR.FIL's lines read back as the confirmation stage reads the file:
// the outline to the end, then the similarity lines one at a time.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/files/line_reader.h"
#include "talcheck/confirmation/similar_file.h"

namespace tal::testing {

struct SimilarFileContents {
  std::vector<std::string> heading;
  std::vector<std::string> similarity_lines;
};

// Both passes, each on a reader of its own at the file's start.
inline SimilarFileContents read_back(LineReader& first, LineReader& second) {
  SimilarFileContents contents;
  const talcheck::SimilarFileOutline outline = talcheck::similar_file_outline(first);
  EXPECT_EQ(first.state(), LineReader::State::kEnded);
  contents.heading = outline.heading;
  talcheck::each_similarity_line(second, outline.similarity_lines,
                                 [&](const std::string& line) { contents.similarity_lines.push_back(line); });
  return contents;
}

// The same for the file's lines, written with CR LF line ends.
inline SimilarFileContents similar_file_contents(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  LineReader first(bytes);
  LineReader second(bytes);
  return read_back(first, second);
}

}  // namespace tal::testing
