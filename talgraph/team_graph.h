// The team graph of one table in PRINT.FIL: the centred title and subtitle,
// the template's heading, and one line per score from the high score down
// to the low one, each the template's grid line of that score with the
// number of points at every number marked written over it. A graph ends
// with two empty lines instead of a form-feed line.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "talgraph/team_tables.h"

namespace tal::talgraph {

// The blanks that centre a text of that length over the graph's 104
// columns: (104 - length) / 2, halves to even. A text longer than 104
// characters gets none and is written whole.
int centring_blanks(std::size_t length);

// The score lines of the points. Each line is as long as its
// count text (108 characters while every count is below 10); `progress`
// hears each score as its line is built.
std::vector<std::string> graph_lines(const std::vector<TeamPoint>& points, const std::vector<std::string>& graph,
                                     const std::function<void(int)>& progress = {});

// The whole graph as appended to PRINT.FIL, every line ended.
std::string team_graph_section(const TeamTable& table, const std::vector<std::string>& graph,
                               const std::vector<std::string>& lines);

}  // namespace tal::talgraph
