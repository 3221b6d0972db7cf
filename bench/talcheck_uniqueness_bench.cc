// The uniqueness pair loop on planted contest decks of 100 questions: the
// index build and the loop, on all cores and on one thread.
#include <benchmark/benchmark.h>

#include "talcheck/cards/answer_codes.h"
#include "talcheck/cards/card_list.h"
#include "talcheck/uniqueness/run_index.h"
#include "talcheck/uniqueness/uniqueness_pairs.h"
#include "tests/planted_card_list.h"
#include "tests/planted_deck.h"

namespace {

using namespace tal::talcheck;

CardList planted_cards(int count) {
  return tal::testing::planted_card_list(tal::testing::planted_deck({.cards = count, .items = 100}), "PLANTED.DOC");
}

void uniqueness_loop(benchmark::State& state) {
  const CardList cards = planted_cards(static_cast<int>(state.range(0)));
  const int threads = static_cast<int>(state.range(1));
  for (auto _ : state) {
    const AnswerCodes codes(cards);
    const RunIndex index(codes);
    UniquenessTotals totals = uniqueness_pairs(codes, index, UniquenessLimits{}, threads);
    benchmark::DoNotOptimize(totals);
  }
}

}  // namespace

// Threads 0: every core; 1: one thread.
BENCHMARK(uniqueness_loop)
    ->ArgsProduct({{500, 2000, 10000}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
