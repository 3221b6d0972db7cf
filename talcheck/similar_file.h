// SIMILAR.FIL read back by the confirmation stage: its 10 heading lines
// (the nine lines of the heading and the first group separator), then every
// non-empty line as one similarity line, the closing hyphens left out. A
// report reset after ten pairs has no closing hyphens: its last line is a
// similarity line like the others.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tal::talcheck {

struct SimilarFileContents {
  std::vector<std::string> heading;           // up to 10 lines, fewer in a file cut short
  std::vector<std::string> similarity_lines;  // in file order, however many the file holds
};

// The contents of the file's lines. A file that ends within its heading has
// no similarity line.
SimilarFileContents similar_file_contents(const std::vector<std::string>& file_lines);

// The two ID fields of a similarity line: card A's in columns 1-9, card B's
// in columns 12-20 (shorter when the line ends before them).
struct IdPair {
  std::string first;
  std::string second;
};
IdPair similarity_line_ids(std::string_view line);

}  // namespace tal::talcheck
