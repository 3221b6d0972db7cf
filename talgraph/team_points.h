// The points of one team table: their order by score, the score range of
// the graph and the marks on each score line.
#pragma once

#include <vector>

#include "common/contest/graph_template.h"
#include "common/contest/school_table.h"

namespace tal::talgraph {

// Orders the points by score, lowest first, with the ordering sort: a point
// moves only past one of strictly lower score.
void order_by_score(std::vector<TeamPoint>& points);

// The scores the graph runs over, from high down to low: the highest score
// raised to 50, the lowest lowered to 50, both kept within 0 .. 100, the
// scores the template has lines for. No points give 50 down to 0.
struct ScoreRange {
  int high = 50;
  int low = 0;
};
ScoreRange score_range(const std::vector<TeamPoint>& points);

// How many points of that score have each number marked 0 .. 100; a point
// marked outside 0 .. 100 counts nowhere.
ValueCounts counts_at(const std::vector<TeamPoint>& points, int score);

}  // namespace tal::talgraph
