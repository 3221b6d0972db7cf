// The team graphs of a run as pictures beside PRINT.FIL: the first table's
// graph in TEAMS.SVG, each further one in a numbered file of its own
// (TEAMS2.SVG, TEAMS3.SVG, ...), every team a labelled dot at its number
// marked and score.
#pragma once

#include <string>

#include "talgraph/team_plot_svg.h"
#include "talgraph/team_tables.h"

namespace tal::talgraph {

// The file of the n-th graph of a run (n from 1).
std::string team_picture_file(int graph_number);

// The table as a picture: every row a team, labelled by its team, or by
// "row <n>" when the row names none. The points are taken in row order, so
// call this before they are ordered by score.
TeamGraph team_picture(const TeamTable& table);

}  // namespace tal::talgraph
