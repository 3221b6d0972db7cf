/*
 * Condenses a ranking table into one printed row per school plus running totals, then lays those
 * rows out as a report section. Each group of lines goes through three column accumulators, whose
 * means and deviations fill a row kept both as text and as values. The score and student totals
 * carry on from school to school, and the section builder only formats what was gathered.
 */
#include "talveron/school_statistics.h"

#include <cmath>

#include "common/text/numeric.h"
#include "common/contest/school_table.h"
#include "talveron/ranking_table.h"

namespace tal::talveron {

namespace {

// Sum and sum of squares of one column over a school, each rounded to
// single precision as it is added (the square itself is exact in double).
struct ColumnSums {
  float sum = 0.0f;
  float squares = 0.0f;

  void add(float value) {
    sum = single(static_cast<double>(sum) + value);
    squares = single(static_cast<double>(squares) + static_cast<double>(value) * value);
  }
  float mean(long n) const { return single(static_cast<double>(sum) / static_cast<double>(n)); }
  // 0 for a single value, and where rounding leaves no positive variance.
  float deviation(long n) const {
    // With n = 1 the division below would be by zero, and a resulting NaN would pass the <= 0 test
    // and be printed.
    if (n <= 1) return 0.0f;
    const auto count = static_cast<double>(n);
    // Sample variance from running sums: 70.0 and 50.5 give sum 120.5 and squares 7450.25, so
    // (7450.25 - 7260.125) / 1 = 190.125, deviation about 13.79.
    const float variance =
        single((squares - static_cast<double>(sum) * sum / count) / (count - 1.0));
    return variance <= 0.0f ? 0.0f : single(std::sqrt(static_cast<double>(variance)));
  }
};

}  // namespace

AllSchoolStatistics all_school_statistics(const std::vector<std::string>& table) {
  AllSchoolStatistics stats;
  for (const SchoolGroup& group : school_groups(table)) {
    ColumnSums marked, right, score;
    for (std::size_t i = group.first; i < group.last; ++i) {
      marked.add(field_value(marked_field(table[i])));
      right.add(field_value(right_field(table[i])));
      score.add(field_value(score_field(table[i])));
    }
    const auto n = static_cast<long>(group.size());
    const std::string& first = table[group.first];
    const SchoolTableRow row{.school = school_field(first),
                             .students = n,
                             .marked_mean = marked.mean(n),
                             .marked_deviation = marked.deviation(n),
                             .right_mean = right.mean(n),
                             .right_deviation = right.deviation(n),
                             .score_mean = score.mean(n),
                             .score_deviation = score.deviation(n),
                             .part = part_field(first)};
    stats.lines.push_back(school_table_row(row));
    stats.rows.push_back(row);
    // Rounding inside the loop feeds the next addition: two schools with sums of 0.5 each leave 0,
    // not 1.
    stats.score_total =
        static_cast<long>(round_half_even(static_cast<double>(stats.score_total) + score.sum));
    stats.student_total += n;
  }
  return stats;
}

std::string all_school_section(const std::string& stamp, const AllSchoolStatistics& stats, int card_count) {
  std::string text = school_table_head(kSchoolTableTitle, stamp);
  for (const std::string& line : stats.lines) text += line + "\n";
  const float grand_average =
      card_count > 0 ? single(static_cast<double>(stats.score_total) / card_count) : 0.0f;
  return text + school_table_foot(grand_average, stats.student_total);
}

}  // namespace tal::talveron
