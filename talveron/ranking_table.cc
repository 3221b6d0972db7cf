#include "talveron/ranking_table.h"

#include <utility>

#include "common/numeric.h"
#include "common/ordering_sort.h"
#include "talveron/run_order.h"

namespace tal::talveron {

float field_value(std::string_view field) { return single(numeric_value(field)); }

std::vector<std::string> ranking_table(const std::vector<std::string>& winner_file, int card_count) {
  std::vector<std::string> table;
  table.reserve(static_cast<std::size_t>(card_count));
  for (int i = 0; i < card_count; ++i) {
    const std::size_t at = static_cast<std::size_t>(kWinnerHeadingLines + i);
    table.push_back(at < winner_file.size() ? winner_file[at] : std::string());
  }
  return table;
}

namespace {

// The lines with their sort key, which moves with them.
struct KeyedLines {
  std::vector<std::string>& lines;
  std::vector<float> keys;

  void swap(int a, int b) {
    std::swap(lines[static_cast<std::size_t>(a - 1)], lines[static_cast<std::size_t>(b - 1)]);
    std::swap(keys[static_cast<std::size_t>(a - 1)], keys[static_cast<std::size_t>(b - 1)]);
  }
  float key(int i) const { return keys[static_cast<std::size_t>(i - 1)]; }
};

KeyedLines keyed(std::vector<std::string>& lines, std::string (*field)(std::string_view)) {
  KeyedLines keyed{lines, {}};
  keyed.keys.reserve(lines.size());
  for (const std::string& line : lines) keyed.keys.push_back(field_value(field(line)));
  return keyed;
}

}  // namespace

void order_by_school(std::vector<std::string>& table) {
  const int n = static_cast<int>(table.size());
  KeyedLines by_school = keyed(table, school_field);
  ordering_sort(
      n, [&](int a, int b) { return by_school.key(a) > by_school.key(b); },
      [&](int a, int b) { by_school.swap(a, b); });

  KeyedLines by_score = keyed(table, score_field);
  std::vector<std::string> schools;
  schools.reserve(table.size());
  for (const std::string& line : table) schools.push_back(school_field(line));
  order_within_runs(
      n, [&](int i) -> const std::string& { return schools[static_cast<std::size_t>(i - 1)]; },
      [&](int a, int b) { return by_score.key(a) < by_score.key(b); },
      [&](int a, int b) { by_score.swap(a, b); });
}

std::vector<SchoolGroup> school_groups(const std::vector<std::string>& table) {
  std::vector<SchoolGroup> groups;
  std::size_t first = 0;
  while (first < table.size()) {
    const float code = field_value(school_field(table[first]));
    std::size_t last = first + 1;
    while (last < table.size() && field_value(school_field(table[last])) == code) ++last;
    groups.push_back({first, last});
    first = last;
  }
  return groups;
}

}  // namespace tal::talveron
