// Loading and ordering the full deck (100,000 answer cards of 100 items,
// about 11 MB) as a program does before it scores: the deck file read into
// card images, then the cards put in order by their ID field (columns 1-9).
// The yardstick is BM_TalitemsDeckReadOnce: reading the same file once.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/full_deck.h"
#include "common/contest/deck.h"
#include "tests/scratch_folder.h"

namespace {

using namespace tal;

constexpr int kCards = kMostCards;

Deck loaded_full_deck(const tal::testing::ScratchFolder& folder, benchmark::State& state) {
  Deck deck;
  const LoadOptions options{.capacity = CardCapacity::unlimited()};
  if (load_deck(folder / "FULL.DOC", options, {}, deck) != DeckLoad::kLoaded) state.SkipWithError("no deck loaded");
  return deck;
}

void BM_DeckLoad(benchmark::State& state) {
  const tal::testing::ScratchFolder folder("deck_load_bench");
  tal::bench::write_full_deck(folder, "FULL.DOC", kCards);
  for (auto _ : state) benchmark::DoNotOptimize(loaded_full_deck(folder, state));
}
BENCHMARK(BM_DeckLoad)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DeckOrderById(benchmark::State& state) {
  std::vector<std::string> lines = tal::bench::full_deck_lines(kCards);
  lines.erase(lines.begin(), lines.begin() + 2);
  // The copy is made, and the cards of the run before are given back,
  // outside the time.
  std::vector<std::string> cards;
  for (auto _ : state) {
    state.PauseTiming();
    cards = lines;
    state.ResumeTiming();
    order_by_columns(cards, 1, 9);
    benchmark::DoNotOptimize(cards);
  }
}
BENCHMARK(BM_DeckOrderById)->Unit(benchmark::kMillisecond)->UseRealTime();

// Both, as the deck dialogue does them.
void BM_DeckLoadAndOrder(benchmark::State& state) {
  const tal::testing::ScratchFolder folder("deck_load_bench");
  tal::bench::write_full_deck(folder, "FULL.DOC", kCards);
  for (auto _ : state) {
    Deck deck = loaded_full_deck(folder, state);
    order_by_columns(deck.cards, 1, 9);
    benchmark::DoNotOptimize(deck);
  }
}
BENCHMARK(BM_DeckLoadAndOrder)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same with the cards in one block of text, as the item analysis
// program takes them.
void BM_DeckLoadAndOrderInOneBlock(benchmark::State& state) {
  const tal::testing::ScratchFolder folder("deck_load_bench");
  tal::bench::write_full_deck(folder, "FULL.DOC", kCards);
  const LoadOptions options{.capacity = CardCapacity::unlimited()};
  for (auto _ : state) {
    Deck deck;
    CardImages cards;
    if (load_deck(folder / "FULL.DOC", options, {}, deck, cards) != DeckLoad::kLoaded) state.SkipWithError("no deck loaded");
    order_by_columns(cards, 1, 9);
    benchmark::DoNotOptimize(cards);
  }
}
BENCHMARK(BM_DeckLoadAndOrderInOneBlock)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
