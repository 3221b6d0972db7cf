// The scoring program on a full deck: 502 answer cards of 100 items in
// about 100 schools, generated once into a temporary folder.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#include "common/contest/card_scoring.h"
#include "common/contest/clock.h"
#include "common/contest/deck.h"
#include "common/text/numeric.h"
#include "common/console/memory_console.h"
#include "common/program/session.h"
#include "talveron/rankings_stage.h"
#include "talveron/audited_deck.h"
#include "talveron/talveron.h"
#include "tests/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

constexpr int kCards = 502;
constexpr int kItems = 100;

std::string full_deck() {
  std::mt19937 random(1994);
  const auto choice = [&](const char* choices) { return choices[random() % 6]; };
  std::string key = "555100000 ";
  std::string weights = "666000000 ";
  for (int i = 0; i < kItems; ++i) {
    key += "ABCDE"[random() % 5];
    weights += choice("ABCDE ");
  }
  std::string deck = key + "\r\n" + weights + "\r\n";
  for (int t = 1; t <= kCards; ++t) {
    char id[16];
    std::snprintf(id, sizeof id, "%03d00%d%03d ", 1 + (t * 37) % 100, 1 + t % 2, t);
    std::string card = id;
    // Mostly right, some blanks, some wrong.
    for (int i = 0; i < kItems; ++i) {
      const unsigned r = random() % 10;
      card += r < 6 ? key[static_cast<std::size_t>(10 + i)] : r < 8 ? ' ' : choice("ABCDEA");
    }
    deck += card + "\r\n";
  }
  return deck;
}

// A scratch folder holding the full deck as FULL.DOC.
struct BenchFolder : tal::testing::ScratchFolder {
  BenchFolder() : ScratchFolder("talveron_bench") { write("FULL.DOC", full_deck()); }
};

// The whole run from the opening screen: loading, scoring with the answer
// sheets, the ranking, and every report. PRINT.FIL is started anew each
// time, so every run writes the same amount.
void BM_ScoreRankAndReportFullDeck(benchmark::State& state) {
  BenchFolder folder;
  const tal::FixedClock clock({1994, 3, 7, 14, 5, 9});
  for (auto _ : state) {
    tal::MemoryConsole console({"", "1", "FULL.DOC", ""});
    tal::Session session{console, clock, folder.path()};
    if (!tal::run_dialogue(session, tal::talveron::run)) state.SkipWithError("the run did not hand over");
  }
}
BENCHMARK(BM_ScoreRankAndReportFullDeck)->Unit(benchmark::kMillisecond);

// The deck as the audit hands it over: loaded, in test-number order, scored.
tal::talveron::AuditedDeck scored_full_deck(const fs::path& folder) {
  tal::Deck deck;
  deck.file_name = "FULL.DOC";
  tal::load_deck(folder / "FULL.DOC", {.capacity = tal::CardCapacity(tal::talveron::kMostScoredCards)}, {}, deck);
  tal::talveron::order_by_test_number(deck.cards);
  const tal::Weights weights = tal::build_weights(deck.weight_line, deck.last_column, "000000000 ");
  tal::talveron::AuditedDeck scored;
  scored.file_name = deck.file_name;
  scored.percent_factor = tal::percent_factor(weights.total);
  scored.scores = tal::score_cards(deck.cards, deck.key_line, weights, deck.last_column);
  for (const std::string& card : deck.cards) scored.test_numbers.push_back(tal::talveron::test_number_of(card));
  scored.cards = deck.cards;
  return scored;
}

// Only the stages after the audit: WINNER.FIL, the histogram, the scores by
// school, SCHOOL.FIL and the all-school table.
void BM_RankingStagesFullDeck(benchmark::State& state) {
  BenchFolder folder;
  const tal::FixedClock clock({1994, 3, 7, 14, 5, 9});
  const tal::talveron::AuditedDeck scored = scored_full_deck(folder.path());
  for (auto _ : state) {
    fs::remove(folder.path() / "PRINT.FIL");
    tal::MemoryConsole console({""});
    tal::Session session{console, clock, folder.path()};
    tal::talveron::rank_and_report(session, scored);
  }
}
BENCHMARK(BM_RankingStagesFullDeck)->Unit(benchmark::kMillisecond);

}  // namespace

