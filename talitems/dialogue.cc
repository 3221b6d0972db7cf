// The item analysis program's run from the title screen to the hand-over.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/files/file_set.h"
#include "common/parallel/side_by_side.h"
#include "common/contest/card_scoring.h"
#include "common/text/card_text.h"
#include "common/contest/clock.h"
#include "common/contest/deck.h"
#include "common/program/deck_dialogue.h"
#include "common/contest/graph_template.h"
#include "common/console/hand_over.h"
#include "common/contest/histogram.h"
#include "common/program/print_file_choice.h"
#include "common/files/text_file.h"
#include "talitems/histogram_block.h"
#include "talitems/item_analysis.h"
#include "talitems/item_review.h"
#include "talitems/items_csv.h"
#include "talitems/options_csv.h"
#include "talitems/review_report.h"
#include "talitems/score_chart.h"
#include "talitems/score_plot.h"
#include "talitems/ranked_deck.h"
#include "talitems/screens.h"
#include "talitems/statistics.h"
#include "talitems/talitems.h"
#include "talitems/test_summary_csv.h"

namespace tal::talitems {

namespace {

// The file-name screen until a deck that can be analysed is loaded, in ID
// order with its weights.
ChosenDeck choose_analysed_deck(Session& session, WorkerPool& workers) {
  static constexpr DeckDialogue kDialogue{
      .load = {.capacity = CardCapacity(kMostAnalysedCards)},
      .weight_prefix = "666000000 ",
      .ask_name = ask_deck_name,
      .order_images = order_by_id,
      .show_key = show_key_and_weights,
      .too_large = show_out_of_string_space,
  };
  return choose_deck(session, kDialogue, workers);
}

// Scores every card with the counter on the screen, then ranks the scores.
RankedDeck score_and_rank(Console& console, ChosenDeck chosen, WorkerPool& workers) {
  const int cards = static_cast<int>(chosen.images.size());
  show_scoring(console, cards);
  return rank_deck(std::move(chosen.deck.file_name), std::move(chosen.deck.key_line), chosen.deck.last_column,
                   std::move(chosen.weights), std::move(chosen.images),
                   {.card_scored = [&](int card) { show_card_counter(console, card, cards); },
                    .ranking = [&] { show_ranking(console); }},
                   workers);
}

// The histogram block, and with it the test's summary and the score chart,
// which need no more than the scores: both are written whether or not the
// item analysis follows.
// The reports' texts are made side by side on the run's workers and then
// written in turn.
void write_histogram(Session& session, const RankedDeck& scored, WorkerPool& workers) {
  show_histogram(session.console);
  std::string block, summary, chart;
  side_by_side(workers, [&] { block = histogram_block(scored.cards.scores, scored.statistics); },
               {[&] { summary = test_summary_csv(scored); }, [&] { chart = score_chart(scored); }});
  FileSet set(session.files);
  ReportFile print = ReportFile::append(session.file(kPrintFile), session.files);
  print.print(block);
  print.close_into(set);
  session.summary.wrote(kPrintFile);
  session.write_beside(set, kTestCsvFile, summary);
  session.write_beside(set, kScoreChartFile, chart);
  set.commit();
}

void write_item_analysis(Session& session, const RankedDeck& scored, WorkerPool& workers) {
  Console& console = session.console;
  if (!ask_item_analysis(console, scored.item_count())) return;
  const std::string heading = stamp(scored.file_name, session.clock, "   ");
  // The section shows its progress on the console, so it is made on the
  // calling thread; the files of the review of the items, which goes with
  // the analysis it extends, meanwhile on other workers.
  const TestReview review = review_items(scored);
  std::string section, items, options, review_text;
  side_by_side(
      workers,
      [&] { section = item_analysis_section(scored, heading, [&](int item) { show_item_progress(console, item); }); },
      {[&] { items = items_csv(scored, review); }, [&] { options = options_csv(review); },
       [&] { review_text = review_report(review, heading); }});
  FileSet set(session.files);
  ReportFile print = ReportFile::append(session.file(kPrintFile), session.files);
  print.print(section);
  print.close_into(set);
  session.write_beside(set, kItemsCsvFile, items);
  session.write_beside(set, kOptionsCsvFile, options);
  session.write_beside(set, kReviewFile, review_text);
  set.commit();
}

// The graph template's first 104 lines (the working folder's copy, else
// the suite's), or nothing after a message when it is missing or short.
std::optional<std::vector<std::string>> score_plot_template(Session& session) {
  GraphTemplateFile file = read_graph_template(session.suite_folder(kGraphTemplateFile), kGraphTemplateFile, session.files);
  if (file.complete()) return std::move(file.lines);
  show_graph_template_unusable(session.console, file);
  return std::nullopt;
}

void write_score_plot(Session& session, const RankedDeck& scored) {
  Console& console = session.console;
  if (!ask_score_plot(console)) return;
  const std::optional<std::vector<std::string>> graph = score_plot_template(session);
  if (!graph) return;
  show_plot_range(console, score_bin(scored.cards.scores.back()));
  const std::vector<std::string> lines =
      plot_lines(scored.cards.scores, scored.cards.marked, percent_factor(scored.weights.total), *graph,
                 [&](int score) { show_plot_progress(console, score); });
  ReportFile print = ReportFile::append(session.file(kPrintFile), session.files);
  print.print(score_plot_section(*graph, stamp(scored.file_name, session.clock, "   "), lines));
  print.close();
}

}  // namespace

void run(Session& session) {
  show_title(session.console);
  choose_print_file(session, ChoiceForm::kItemAnalysis);
  // One set of workers orders, scores, ranks and tallies the deck.
  WorkerPool workers;
  RankedDeck scored = score_and_rank(session.console, choose_analysed_deck(session, workers), workers);
  write_histogram(session, scored, workers);
  write_item_analysis(session, scored, workers);
  // Nothing after the item analysis reads the card images: their blocks go.
  scored.cards.images.clear();
  write_score_plot(session, scored);
  hand_over();
}

}  // namespace tal::talitems
