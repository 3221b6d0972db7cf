// The ranking line table of the school stages: the ranking lines read back
// from WINNER.FIL and ordered by school, read by their fixed columns.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/text/card_text.h"

namespace tal::talveron {

// WINNER.FIL's heading lines before the first ranking line.
inline constexpr int kWinnerHeadingLines = 5;

// The fixed columns of a ranking line.
inline std::string test_number_field(std::string_view line) { return columns(line, 7, 9); }
inline std::string marked_field(std::string_view line) { return columns(line, 28, 30); }
inline std::string right_field(std::string_view line) { return columns(line, 37, 39); }
inline std::string score_field(std::string_view line) { return columns(line, 47, 51); }
inline std::string school_field(std::string_view line) { return columns(line, 58, 60); }
inline std::string part_field(std::string_view line) { return columns(line, 67, 67); }

// A field's numeric value as a single-precision real.
float field_value(std::string_view field);

// The card-count ranking lines that follow WINNER.FIL's heading; a file cut
// short gives empty lines for the ones it lacks.
std::vector<std::string> ranking_table(const std::vector<std::string>& winner_file, int card_count);

// Orders the table by the numeric value of the school code (ascending), then
// every run of lines with the same school text by raw score (descending).
// Codes written alike in value but not in text ("1" and "001") sort
// together yet form runs, and so groups, of their own.
void order_by_school(std::vector<std::string>& table);

// A school group of the table: lines first .. last - 1 (0-based), whose
// school codes have the same numeric value.
struct SchoolGroup {
  std::size_t first = 0;
  std::size_t last = 0;
  std::size_t size() const { return last - first; }
};

std::vector<SchoolGroup> school_groups(const std::vector<std::string>& table);

}  // namespace tal::talveron
