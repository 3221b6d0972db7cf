#include "talscan/column_marks.h"

#include <algorithm>
#include <cmath>

namespace tal::talscan {

namespace {

// Where a bubble stands between the empty level (0) and the mark level (1):
// a mark from kMarked up, nothing below kUnmarked; between the two it
// cannot be told from an erasure or a hesitant mark, and the column is
// flagged for the operator.
constexpr double kMarked = 0.55;
constexpr double kUnmarked = 0.30;
// A sheet whose darkest bubbles stand less than this above its empty ones
// holds no marks at all.
constexpr double kLeastPencil = 0.12;
// The mark level assumed on such a sheet.
constexpr double kUsualPencil = 0.6;

double median(std::vector<double> values) {
  if (values.empty()) return 0;
  const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  return *middle;
}

char failure_code(int column) { return column <= 9 ? 'Y' : 'F'; }

ColumnMark judge_column(const ColumnDarkness& column, double empty, double span) {
  std::size_t first = 0;
  for (std::size_t i = 1; i < column.darkness.size(); ++i) {
    if (column.darkness[i] > column.darkness[first]) first = i;
  }
  double second = -1;
  for (std::size_t i = 0; i < column.darkness.size(); ++i) {
    if (i != first) second = std::max(second, column.darkness[i]);
  }
  const double top = (column.darkness.empty() ? 0 : column.darkness[first] - empty) / span;
  const double next = (second - empty) / span;
  const char code = failure_code(column.column);
  if (top < kUnmarked) return {' ', ""};
  if (next >= kMarked) return {code, "two marks"};
  if (top < kMarked) return {code, "a mark too light to tell from an erasure"};
  // A second bubble between the levels beside a clear mark: an answer
  // changed without a clean erasure, or two marks, one of them light.
  if (next >= kUnmarked) return {code, "a clear mark and a lighter one"};
  return {column.choices[first], ""};
}

}  // namespace

SheetMarks judge_marks(const std::vector<ColumnDarkness>& columns) {
  std::vector<double> every;
  for (const ColumnDarkness& column : columns) every.insert(every.end(), column.darkness.begin(), column.darkness.end());
  SheetMarks marks;
  marks.empty_level = median(every);
  std::vector<double> deviations;
  for (double value : every) deviations.push_back(std::abs(value - marks.empty_level));
  const double spread = 1.4826 * median(deviations);
  // The columns' darkest bubbles that stand clear of the empty ones.
  const double clear = marks.empty_level + std::max(kLeastPencil, 6 * spread);
  std::vector<double> darkest;
  for (const ColumnDarkness& column : columns) {
    const double top = column.darkness.empty() ? 0 : *std::max_element(column.darkness.begin(), column.darkness.end());
    if (top >= clear) darkest.push_back(top);
  }
  marks.mark_level = darkest.empty() ? marks.empty_level + kUsualPencil : median(darkest);
  const double span = std::max(marks.mark_level - marks.empty_level, kLeastPencil);
  marks.threshold = marks.empty_level + kMarked * span;
  for (const ColumnDarkness& column : columns) marks.columns.push_back(judge_column(column, marks.empty_level, span));
  return marks;
}

}  // namespace tal::talscan
