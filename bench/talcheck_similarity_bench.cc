// The similarity stage's pair loop on planted contest decks of 100
// questions: the bit planes built from the card list, then every pair
// compared under the default limits. Once on every core, once on one thread.
#include <benchmark/benchmark.h>

#include "talcheck/cards/card_list.h"
#include "talcheck/cards/mark_planes.h"
#include "talcheck/similarity/similarity_scan.h"
#include "tests/planted_card_list.h"
#include "tests/planted_deck.h"

namespace {

using namespace tal::talcheck;

CardList planted_cards(int count) {
  return tal::testing::planted_card_list(tal::testing::planted_deck({.cards = count, .items = 100}), "PLANTED.DOC");
}

void SimilarityPairLoop(benchmark::State& state) {
  const CardList cards = planted_cards(static_cast<int>(state.range(0)));
  const int threads = static_cast<int>(state.range(1));
  std::size_t reported = 0;
  for (auto _ : state) {
    const MarkPlanes planes(cards);
    reported = similar_pairs(planes, {}, threads).size();
    benchmark::DoNotOptimize(reported);
  }
  state.counters["reported"] = static_cast<double>(reported);
}

// Threads 0: every core.
BENCHMARK(SimilarityPairLoop)
    ->ArgsProduct({{500, 2000, 10000}, {0, 1}})
    ->ArgNames({"cards", "threads"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
