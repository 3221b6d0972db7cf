// The plot of all scores: one line per rounded score from the highest to
// the lowest, and on it, at the column of each percent-marked value, the
// number of cards with that score and that share of the item weight
// marked. The graph template TLGRAPH1.DOC supplies every other character.
//
// A card that marked K percent of the item weight scores between 50 - K/2
// and 50 + K/2, so the line of score J holds cells for K = 2 |J - 50| .. 100
// only and the counts fill a triangle with its apex at score 50.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "common/contest/graph_template.h"

namespace tal::talitems {

// The graph template of the score plot (lines and columns as in
// common/graph_template.h); a plotted line is always 110 characters wide.
inline constexpr const char* kGraphTemplateFile = "TLGRAPH1.DOC";

// The integer part of marked weight x percent factor + 0.55.
int percent_marked(int marked, float percent_factor);

// One plotted line: the counts of the percent-marked values for the score's
// cells, left to right, each as its decimal digits, overlaid on the grid
// line. A count of 10 or more takes a column per digit and pushes the
// counts to its right; wherever the counts show a blank or a "0" the grid
// character shows through. Values outside the line's cells count nowhere.
std::string plot_line(int score, const std::vector<int>& percents, const std::string& grid);

// The plotted lines from the highest rounded score down to the lowest, for
// scores and marked weights in ranked (ascending) order. `progress` hears
// each score as its line is built.
std::vector<std::string> plot_lines(const std::vector<float>& ranked_scores, const std::vector<int>& ranked_marked,
                                    float percent_factor, const std::vector<std::string>& graph,
                                    const std::function<void(int)>& progress = {});

// The section of PRINT.FIL: the template's heading, the deck stamp, the
// frame and axis lines around the plotted lines, the legend and the
// form-feed line. A line the template lacks is written empty.
std::string score_plot_section(const std::vector<std::string>& graph, const std::string& stamp,
                               const std::vector<std::string>& lines);

}  // namespace tal::talitems
