#include "talitems/score_plot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "common/card_text.h"
#include "common/histogram.h"
#include "common/numeric.h"

namespace tal::talitems {

// Evaluated in double, like the rounded score: the single-precision factor
// and 0.55 are not rounded again before the integer part is taken.
int percent_marked(int marked, float percent_factor) {
  return bin_of(marked * static_cast<double>(percent_factor));
}

namespace {

// A template line; a line the template lacks reads as empty.
const std::string& line_of(const std::vector<std::string>& graph, int line) {
  static const std::string kNone;
  return line >= 0 && line < static_cast<int>(graph.size()) ? graph[static_cast<std::size_t>(line)] : kNone;
}

// The grid line of score J: template line 101 - J.
const std::string& grid_of(const std::vector<std::string>& graph, int score) { return line_of(graph, 101 - score); }

}  // namespace

std::string plot_line(int score, const std::vector<int>& percents, const std::string& grid) {
  const int margin = 2 * std::abs(score - 50);
  std::array<int, 101> counts{};
  for (int k : percents) {
    if (k >= 0 && k <= 100) ++counts[static_cast<std::size_t>(k)];
  }
  std::string row(static_cast<std::size_t>(margin) + 2, ' ');
  for (int k = margin; k <= 100; ++k) row += std::to_string(counts[static_cast<std::size_t>(k)]);
  row += "     ";
  std::string line(kPlotWidth, ' ');
  for (int x = 1; x <= kPlotWidth; ++x) {
    const char c = column_char(row, x);
    line[static_cast<std::size_t>(x - 1)] = c == ' ' || c == '0' ? column_char(grid, x) : c;
  }
  return line;
}

std::vector<std::string> plot_lines(const std::vector<float>& ranked_scores, const std::vector<int>& ranked_marked,
                                    float percent_factor, const std::vector<std::string>& graph,
                                    const std::function<void(int)>& progress) {
  std::vector<std::string> lines;
  const int n = static_cast<int>(std::min(ranked_scores.size(), ranked_marked.size()));
  if (n == 0) return lines;
  const int high = score_bin(ranked_scores[static_cast<std::size_t>(n - 1)]);
  const int low = score_bin(ranked_scores[0]);
  int remaining = n;
  // The row list holds as many values as the line has cards, however many.
  std::vector<int> percents;
  for (int score = high; score >= low; --score) {
    if (progress) progress(score);
    percents.clear();
    // In ranked order the cards of this score are the highest remaining ones.
    for (; remaining >= 1; --remaining) {
      const auto slot = static_cast<std::size_t>(remaining - 1);
      if (score_bin(ranked_scores[slot]) < score) break;
      percents.push_back(percent_marked(ranked_marked[slot], percent_factor));
    }
    lines.push_back(plot_line(score, percents, grid_of(graph, score)));
  }
  return lines;
}

std::string score_plot_section(const std::vector<std::string>& graph, const std::string& stamp,
                               const std::vector<std::string>& lines) {
  const auto at = [&](int line) -> const std::string& { return line_of(graph, line); };
  std::string text = at(0) + "\n" + std::string(36, ' ') + stamp + "\n\n" + at(102) + "\n" + at(101) + "\n";
  for (const std::string& line : lines) text += line + "\n";
  return text + at(101) + "\n" + at(102) + "\n" + at(103) + "\n\f\n";
}

}  // namespace tal::talitems
