/*
 * Sorts a team table's points by score in place and, without changing them, derives the graph's
 * score range and the marks on one score line.
 */
#include "talgraph/team_points.h"

#include <algorithm>
#include <utility>

#include "common/contest/ordering_sort.h"

namespace tal::talgraph {

void order_by_score(std::vector<TeamPoint>& points) {
  // The sort counts entries from 1: entry 1 is points[0].
  const auto at = [&](int entry) -> TeamPoint& { return points[static_cast<std::size_t>(entry - 1)]; };
  ordering_sort(
      static_cast<int>(points.size()), [&](int a, int b) { return at(a).y > at(b).y; },
      [&](int a, int b) { std::swap(at(a), at(b)); });
}

ScoreRange score_range(const std::vector<TeamPoint>& points) {
  if (points.empty()) return {};
  // Starting from 50 keeps 50 in the range: scores 60 and 80 give 80 down to 50.
  long high = 50;
  long low = 50;
  for (const TeamPoint& point : points) {
    high = std::max(high, point.y);
    low = std::min(low, point.y);
  }
  return {static_cast<int>(std::min(high, 100L)), static_cast<int>(std::max(low, 0L))};
}

ValueCounts counts_at(const std::vector<TeamPoint>& points, int score) {
  ValueCounts counts{};
  for (const TeamPoint& point : points) {
    if (point.y == score && point.x >= 0 && point.x <= 100) ++counts[static_cast<std::size_t>(point.x)];
  }
  return counts;
}

}  // namespace tal::talgraph
