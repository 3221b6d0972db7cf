// The screen listing of a table's points: one line per point, highest
// score first, the number marked and the score right-aligned under the
// listing's headings.
#pragma once

#include <string>
#include <vector>

#include "common/contest/school_table.h"

namespace tal::talgraph {

// The listing lines of points ordered by score (lowest first).
std::vector<std::string> point_listing(const std::vector<TeamPoint>& ordered);

}  // namespace tal::talgraph
