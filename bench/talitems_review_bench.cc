// The item review on a large deck: 10,000 answer cards of 100 items, the
// sums of the tally of marks and the files made from them.
#include <benchmark/benchmark.h>

#include <string>

#include "talitems/item_review.h"
#include "talitems/options_csv.h"
#include "talitems/review_report.h"
#include "tests/skill_deck.h"

namespace {

using namespace tal::talitems;

const RankedDeck& large_deck() {
  static const RankedDeck deck = tal::testing::ranked_deck(tal::testing::skill_deck(
      {.cards = 10000, .items = 100, .weights = "ABCDE", .planted_item = 42, .seed = 1939}));
  return deck;
}

void BM_ItemReview(benchmark::State& state) {
  const RankedDeck& deck = large_deck();
  for (auto _ : state) benchmark::DoNotOptimize(review_items(deck));
}
BENCHMARK(BM_ItemReview)->Unit(benchmark::kMillisecond);

void BM_ItemReviewFiles(benchmark::State& state) {
  const RankedDeck& deck = large_deck();
  for (auto _ : state) {
    const TestReview review = review_items(deck);
    std::string files = options_csv(review) + review_report(review, "LARGE.DOC   14:05:09   03-07-1994");
    benchmark::DoNotOptimize(files);
  }
}
BENCHMARK(BM_ItemReviewFiles)->Unit(benchmark::kMillisecond);

}  // namespace
