// The copy index of a simulated deck: the model fitted, every card's EAP
// ability, the tables, the deck's null and all C(N, 2) pairs, as the deck
// stage runs it; 500, 10,000 and 100,000 cards of 100 questions (run on
// four cores with `taskset -c 0-3` to compare with the README's figures).
#include <benchmark/benchmark.h>

#include "common/parallel/worker_pool.h"
#include "talcheck/copy_index/copy_index.h"
#include "talcheck/copy_index/copy_index_threads.h"
#include "tests/copy_index_simulation.h"

namespace {

void TalcheckCopyIndex(benchmark::State& state) {
  const auto deck = tal::testing::simulated_deck(
      {.cards = static_cast<int>(state.range(0)), .items = 100, .copy_shares = {0.3, 0.5, 0.7}, .seed = 1});
  const tal::talcheck::Responses responses = tal::talcheck::responses_of(deck.answers, deck.key);
  int flagged = 0;
  for (auto _ : state) flagged = tal::talcheck::copy_index(responses).bonferroni_flagged;
  state.counters["flagged"] = flagged;
  state.counters["cores"] = tal::available_processors();
}
BENCHMARK(TalcheckCopyIndex)->Arg(500)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(TalcheckCopyIndex)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
