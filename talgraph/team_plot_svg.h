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

// The picture's file text. Both axes span the points on round steps with
// a margin, within 0 .. 100 unless a point lies outside. Each point has a
// dot of class "dot" whose tooltip reads "<labels> (<count>): <x> marked,
// <y> score" (the count only for more than one team), and beside it a text
// of class "label" with the labels and that count, placed where it covers
// no other text and no dot. A point whose label finds no such place is
// crowded: it gets a number of class "point-number" instead, and a row of
// class "legend" right of the plot reads "<number>  <tooltip>".
std::string team_plot_svg(const TeamGraph& graph);

}  // namespace tal
