#include "talitems/score_plot.h"

#include <algorithm>
#include <cstdlib>

#include "common/contest/histogram.h"
#include "common/text/numeric.h"

namespace tal::talitems {

// Evaluated in double, like the rounded score: the single-precision factor
// and 0.55 are not rounded again before the integer part is taken.
int percent_marked(int marked, float percent_factor) {
  return bin_of(marked * static_cast<double>(percent_factor));
}

std::string plot_line(int score, const std::vector<int>& percents, const std::string& grid) {
  // The line of score J has cells from its margin 2 |J - 50| to 100 only;
  // past its count text the template shows up to the full width.
  const int margin = 2 * std::abs(score - 50);
  ValueCounts counts{};
  for (int k : percents) {
    if (k >= 0 && k <= 100) ++counts[static_cast<std::size_t>(k)];
  }
  return overlay_counts(count_text(counts, margin), grid, PastCounts::kTemplate);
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
    lines.push_back(plot_line(score, percents, grid_line(graph, score)));
  }
  return lines;
}

std::string score_plot_section(const std::vector<std::string>& graph, const std::string& stamp,
                               const std::vector<std::string>& lines) {
  return template_line(graph, 0) + "\n" + std::string(36, ' ') + stamp + "\n\n" + framed_graph(graph, lines) +
         "\f\n";
}

}  // namespace tal::talitems
