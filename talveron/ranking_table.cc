/*
 * Cuts the ranking lines out of WINNER.FIL's text, sorts them in place by school and score, and
 * finds the bounds of each school group. The grouping compares neighbours only, so the table must
 * be ordered by school first.
 */
#include "talveron/ranking_table.h"

#include <utility>

#include "common/text/numeric.h"
#include "common/contest/ordering_sort.h"
#include "talveron/run_order.h"

namespace tal::talveron {

float field_value(std::string_view field) { return single(numeric_value(field)); }

std::vector<std::string> ranking_table(const std::vector<std::string>& winner_file, int card_count) {
  std::vector<std::string> table;
  table.reserve(static_cast<std::size_t>(card_count));
  for (int i = 0; i < card_count; ++i) {
    // Entry 0 is read from index 5, just past the heading.
    const std::size_t at = static_cast<std::size_t>(kWinnerHeadingLines + i);
    table.push_back(at < winner_file.size() ? winner_file[at] : std::string());
  }
  return table;
}

namespace {

// The numeric value of one field of every line: a sort key that moves with
// its line.
std::vector<float> field_keys(const std::vector<std::string>& lines, std::string (*field)(std::string_view)) {
  std::vector<float> keys;
  keys.reserve(lines.size());
  for (const std::string& line : lines) keys.push_back(field_value(field(line)));
  return keys;
}

// The sorts number entries from 1, the vectors from 0.
std::size_t at(int entry) { return static_cast<std::size_t>(entry - 1); }

}  // namespace

void order_by_school(std::vector<std::string>& table) {
  std::vector<float> school_keys = field_keys(table, school_field);
  // The keys are moved along with the lines, because the comparison looks them up by position.
  ordering_sort_columns([&](int a, int b) { return school_keys[at(a)] > school_keys[at(b)]; }, table, school_keys);

  // Read only now, since the school sort has moved the lines.
  std::vector<float> score_keys = field_keys(table, score_field);
  std::vector<std::string> schools;
  schools.reserve(table.size());
  for (const std::string& line : table) schools.push_back(school_field(line));
  // schools needs no swapping: entries trade places only within a run, where the texts are equal.
  order_within_runs(
      static_cast<int>(table.size()), [&](int i) -> const std::string& { return schools[at(i)]; },
      [&](int a, int b) { return score_keys[at(a)] < score_keys[at(b)]; }, swap_entries(table, score_keys));
}

std::vector<SchoolGroup> school_groups(const std::vector<std::string>& table) {
  std::vector<SchoolGroup> groups;
  std::size_t first = 0;
  while (first < table.size()) {
    const float code = field_value(school_field(table[first]));
    std::size_t last = first + 1;
    while (last < table.size() && field_value(school_field(table[last])) == code) ++last;
    // Codes 001, 1 and 001 give the single group 0 to 3; last is one past the end.
    groups.push_back({first, last});
    first = last;
  }
  return groups;
}

}  // namespace tal::talveron
