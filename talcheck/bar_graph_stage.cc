/*
 * Asks the operator whether to plot, converts the deck, writes the bar graph file if plotting was
 * chosen, and last builds the mark table. The graph's lines are collated from the converted
 * strings, so conversion has to come first. Both results go back to the caller in one struct.
 */
#include "talcheck/bar_graph_stage.h"

#include "common/console/hand_over.h"
#include "common/files/text_file.h"
#include "talcheck/bar_graph/bar_graph.h"
#include "talcheck/bar_graph/converted_answers.h"
#include "talcheck/screens.h"

namespace tal::talcheck {

namespace {

// Builds the same list as converted_answers, but card by card so that the counter can move between
// cards. The key goes in first, which keeps card n at index n.
std::vector<std::string> converted_with_counter(Console& console, const CardList& cards) {
  show_converting(console, cards.card_count());
  std::vector<std::string> converted;
  converted.reserve(static_cast<std::size_t>(cards.card_count()) + 1);
  converted.push_back(converted_key(cards));
  for (int n = 1; n <= cards.card_count(); ++n) {
    show_conversion_counter(console, n);
    converted.push_back(converted_answer(cards, n));
  }
  return converted;
}

void write_bar_graph(Session& session, const CardList& cards, const std::vector<std::string>& converted) {
  Console& console = session.console;
  const int items = cards.item_count();
  show_collating(console, cards.card_count(), items, data_points(cards.card_count(), items));
  ReportFile file = ReportFile::replace(session.file(kBarGraphFile), session.files);
  file.line(bar_graph_first_line(cards.file_name, session.clock.now()));
  file.line();
  for (int j = 1; j <= items; ++j) {
    show_bar_graph_progress(console, bar_graph_progress(j, items));
    file.line(bar_graph_question_line(converted, j));
  }
  // Closed before the summary and the screen report the file as written.
  file.close();
  session.summary.wrote(kBarGraphFile);
  show_bar_graph_written(console);
}

// The counter runs ahead of the table, because the constructor fills the table in one call and
// shows no progress.
MarkDistribution tabulated(Console& console, const CardList& cards) {
  show_tabulating(console, cards.item_count());
  for (int j = 1; j <= cards.item_count(); ++j) show_tabulation_counter(console, j);
  return MarkDistribution(cards);
}

}  // namespace

ConvertedDeck plot_or_skip_stage(Session& session, const CardList& cards) {
  Console& console = session.console;
  const PlotChoice choice = ask_plot_or_skip(console);
  if (choice == PlotChoice::kBye) hand_over();
  std::vector<std::string> converted = converted_with_counter(console, cards);
  if (choice == PlotChoice::kPlot) {
    write_bar_graph(session, cards, converted);
    if (ask_stop_with_bar_graph(console)) hand_over();
  }
  // The strings are moved out only here, after the graph has read them.
  return {std::move(converted), tabulated(console, cards)};
}

}  // namespace tal::talcheck
