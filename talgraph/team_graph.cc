/*
 * Builds the text graph of a table in two steps. graph_lines makes one row per score, and the
 * caller hands those rows to team_graph_section, which sets titles and template frame around them.
 */
#include "talgraph/team_graph.h"

#include "common/contest/graph_template.h"
#include "common/text/numeric.h"
#include "talgraph/team_points.h"

namespace tal::talgraph {

namespace {

constexpr int kGraphColumns = 104;

std::string centred(const std::string& text) {
  return std::string(static_cast<std::size_t>(centring_blanks(text.size())), ' ') + text;
}

}  // namespace

int centring_blanks(std::size_t length) {
  // Without this, a length of 110 would give -3 blanks, which centred would cast to a huge
  // unsigned count.
  if (length > static_cast<std::size_t>(kGraphColumns)) return 0;
  // A title of 37 characters has 33.5 blanks to either side: 34, the even one.
  return static_cast<int>(round_half_even((kGraphColumns - static_cast<double>(length)) / 2.0));
}

std::vector<std::string> graph_lines(const std::vector<TeamPoint>& points, const std::vector<std::string>& graph,
                                     const std::function<void(int)>& progress) {
  std::vector<std::string> lines;
  const ScoreRange range = score_range(points);
  // Both ends are included: a range of 72 down to 50 gives 23 rows.
  for (int score = range.high; score >= range.low; --score) {
    // The default callback is empty, and calling an empty std::function throws.
    if (progress) progress(score);
    lines.push_back(overlay_counts(count_text(counts_at(points, score), 0), grid_line(graph, score),
                                   PastCounts::kNothing));
  }
  return lines;
}

std::string team_graph_section(const TeamTable& table, const std::vector<std::string>& graph,
                               const std::vector<std::string>& lines) {
  // framed_graph ends its own last line, so the closing newlines add two empty ones.
  return "\n\n" + centred(table.title) + "\n" + centred(table.subtitle) + "\n\n" + template_line(graph, 0) + "\n" +
         framed_graph(graph, lines) + "\n\n";
}

}  // namespace tal::talgraph
