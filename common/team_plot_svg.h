// A team graph as a picture: every team a labelled dot at its number marked
// (x) and score (y), teams on the same point drawn once with their count.
#pragma once

#include <string>
#include <vector>

namespace tal {

struct PlottedTeam {
  int marked = 0;
  int score = 0;
  std::string label;
};

struct TeamGraph {
  std::string title;
  std::string subtitle;
  std::vector<PlottedTeam> teams;
};

// The picture's file text. Both axes run from 0 to 100, widened to whole
// tens to take in a point outside. Each point has a dot of class "dot"
// whose tooltip reads "<labels> (<count>): <x> marked, <y> score" (the
// count only for more than one team), and a text of class "label" beside
// it with the labels and that count.
std::string team_plot_svg(const TeamGraph& graph);

}  // namespace tal
