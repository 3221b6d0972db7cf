/*
 * Names the picture files and turns a table into the drawing's input, pairing points with team
 * names by index.
 */
#include "talgraph/team_picture.h"

#include <utility>

namespace tal::talgraph {

std::string team_picture_file(int graph_number) {
  return graph_number <= 1 ? "TEAMS.SVG" : "TEAMS" + std::to_string(graph_number) + ".SVG";
}

TeamGraph team_picture(const TeamTable& table) {
  TeamGraph graph{.title = table.title, .subtitle = table.subtitle, .teams = {}};
  for (std::size_t i = 0; i < table.points.size(); ++i) {
    const TeamPoint& point = table.points[i];
    std::string label = i < table.teams.size() ? table.teams[i] : std::string();
    // A row past the end of teams counts as unnamed too; an unnamed second row, i = 1, becomes
    // "row 2".
    if (label.empty()) label = "row " + std::to_string(i + 1);
    // Seven columns of digits hold at most 9999999: an int takes it.
    graph.teams.push_back(
        {.marked = static_cast<int>(point.x), .score = static_cast<int>(point.y), .label = std::move(label)});
  }
  return graph;
}

}  // namespace tal::talgraph
