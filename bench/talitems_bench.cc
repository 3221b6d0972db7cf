// The item analysis program on a full table: 100,000 answer cards of 100
// items, all three reports. Once as pure computation, once as the whole
// dialogue from the deck file to PRINT.FIL on a console without a terminal,
// beside the time of reading that deck file once with `wc -l`.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/full_deck.h"
#include "common/contest/card_scoring.h"
#include "common/contest/clock.h"
#include "common/contest/deck.h"
#include "common/console/memory_console.h"
#include "common/files/text_file.h"
#include "common/program/session.h"
#include "talitems/histogram_block.h"
#include "talitems/item_analysis.h"
#include "talitems/score_plot.h"
#include "talitems/ranked_deck.h"
#include "talitems/statistics.h"
#include "talitems/talitems.h"
#include "tests/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace tal;
using namespace tal::talitems;

std::vector<std::string> full_deck_lines() { return tal::bench::full_deck_lines(kMostAnalysedCards); }

void BM_TalitemsReports(benchmark::State& state) {
  const std::vector<std::string> lines = full_deck_lines();
  Deck deck;
  deck.key_line = lines[0];
  deck.weight_line = lines[1];
  deck.last_column = 110;
  deck.cards.assign(lines.begin() + 2, lines.end());
  const std::string stamp = "FULL.DOC   14:05:09   03-07-1994";
  std::string graph_line(110, ' ');
  const std::vector<std::string> graph(kGraphTemplateLines, graph_line);
  for (auto _ : state) {
    CardImages cards(deck.cards);
    order_by_id(cards);
    const RankedDeck test = rank_deck("FULL.DOC", deck.key_line, deck.last_column,
                                      build_weights(deck.weight_line, deck.last_column, "666000000 "), std::move(cards));
    std::string report = histogram_block(test.cards.scores, test.statistics);
    report += item_analysis_section(test, stamp);
    report += score_plot_section(
        graph, stamp, plot_lines(test.cards.scores, test.cards.marked, percent_factor(test.weights.total), graph));
    benchmark::DoNotOptimize(report);
  }
}
BENCHMARK(BM_TalitemsReports)->Unit(benchmark::kMillisecond);

// The full deck's file in a scratch folder.
void write_full_deck(const tal::testing::ScratchFolder& folder) {
  tal::bench::write_full_deck(folder, "FULL.DOC", kMostAnalysedCards);
}

// The yardstick of the whole run below: reading the same deck file once,
// as `wc -l` does.
void BM_TalitemsDeckReadOnce(benchmark::State& state) {
  const tal::testing::ScratchFolder folder("talitems_bench_read");
  write_full_deck(folder);
  const std::string command = "wc -l < '" + (folder / "FULL.DOC").string() + "' > /dev/null";
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) state.SkipWithError("wc -l failed");
  }
}
BENCHMARK(BM_TalitemsDeckReadOnce)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TalitemsDialogue(benchmark::State& state) {
  const tal::testing::ScratchFolder folder("talitems_bench");
  write_full_deck(folder);
  folder.copy_in(std::string("data/") + kGraphTemplateFile, kGraphTemplateFile);
  const FixedClock clock(DateTime{1994, 3, 7, 14, 5, 9});
  for (auto _ : state) {
    fs::remove(folder / "PRINT.FIL");
    MemoryConsole console({"2", "FULL.DOC", "", ""});
    Session session{console, clock, folder.path()};
    if (!run_dialogue(session, &talitems::run)) state.SkipWithError("the dialogue did not hand over");
  }
}
BENCHMARK(BM_TalitemsDialogue)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
