// SIMILAR.FIL read back by the confirmation stage: its 10 heading lines
// (the nine lines of the heading and the first group separator), then every
// non-empty line as one similarity line, the closing hyphens left out. A
// report reset after ten pairs has no closing hyphens: its last line is a
// similarity line like the others.
//
// The file is read a line at a time, twice: once to its end for the heading
// and the number of similarity lines, so that a file that cannot be read is
// known before anything is collated, and once more for the lines
// themselves. A file of any length thus costs no more memory than a line.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/files/line_reader.h"

namespace tal::talcheck {

// The most of SIMILAR.FIL that is read back. The listing of a contest of
// 100,000 cards runs to gigabytes where many pairs pass the limits, and the
// file is read a line at a time, so this bounds only the time a file
// without end could take.
inline constexpr std::uintmax_t kLargestSimilarFileBytes = std::uintmax_t{16} << 30;

struct SimilarFileOutline {
  std::vector<std::string> heading;  // up to 10 lines, fewer in a file cut short
  long similarity_lines = 0;         // however many the file holds
};

// Reads the lines to where the reader stops (its state() then tells why).
// A file that ends within its heading has no similarity line.
SimilarFileOutline similar_file_outline(LineReader& reader);

// Gives the first `count` similarity lines of a reader at the file's start
// to `visit`, in file order.
void each_similarity_line(LineReader& reader, long count, const std::function<void(const std::string&)>& visit);

// The same lines one at a time, for a reader at the file's start; the
// reader must outlive it.
class SimilarityLines {
 public:
  SimilarityLines(LineReader& reader, long count) : reader_(reader), count_(count) {}
  // The next similarity line; false once `count` are given or the reader
  // stops.
  bool next(std::string& line);

 private:
  LineReader& reader_;
  long count_;
  long given_ = 0;
  bool past_heading_ = false;
};

// The two ID fields of a similarity line: card A's in columns 1-9, card B's
// in columns 12-20 (shorter when the line ends before them).
struct IdPair {
  std::string first;
  std::string second;
};
IdPair similarity_line_ids(std::string_view line);

}  // namespace tal::talcheck
