#include "talcheck/similarity_scan.h"

#include <algorithm>
#include <cstdint>

#include "talcheck/worker_pool.h"

namespace tal::talcheck {

namespace {

// A stretch of one card A's row: cards B first .. last - 1.
struct Stretch {
  int a = 0;
  int first = 0;
  int last = 0;
};

// Pairs compared by one worker at a time: short enough that the long rows
// of the early cards spread over the workers, long enough that handing
// them out costs nothing.
constexpr int kPairsPerStretch = 1 << 14;
// Pairs compared per block before its findings are handed over in order:
// large enough that the workers seldom wait for one another, small enough
// that a block's reported pairs stay bounded with the loosest limits.
constexpr std::int64_t kPairsPerBlock = std::int64_t{1} << 22;
// Below this many pairs in all, a worker more is not worth its start.
constexpr std::int64_t kPairsPerThread = std::int64_t{1} << 16;

// The stretches of the next block, from card A `a` and card B `b` on;
// a and b move to where the block ends.
void next_block(int cards, int& a, int& b, std::vector<Stretch>& block) {
  block.clear();
  std::int64_t pairs = 0;
  while (a < cards && pairs < kPairsPerBlock) {
    const int last = std::min(cards + 1, b + kPairsPerStretch);
    block.push_back({a, b, last});
    pairs += last - b;
    b = last;
    if (b > cards) {
      ++a;
      b = a + 1;
    }
  }
}

// One stretch: the pairs that pass on their agreement get all their counts
// for the gross test.
void scan_stretch(const MarkPlanes& planes, const SimilarityLimits& limits, const Stretch& stretch,
                  std::vector<PassingCard>& passing, std::vector<SimilarPair>& found) {
  passing.clear();
  found.clear();
  planes.passing_cards(stretch.a, stretch.first, stretch.last, {limits.minimum_answers, limits.net}, passing);
  for (const PassingCard& card : passing) {
    const PairCounts counts = planes.counts(stretch.a, card.card, card.agreement);
    if (is_reported(counts, limits, planes.item_count())) found.push_back({stretch.a, card.card, counts});
  }
}

int workers_for(const MarkPlanes& planes, int threads) {
  const std::int64_t n = planes.card_count();
  const std::int64_t pairs = n * (n - 1) / 2;
  return static_cast<int>(std::clamp<std::int64_t>(pairs / kPairsPerThread, 1, worker_count(threads)));
}

}  // namespace

bool scan_similar_pairs(const MarkPlanes& planes, const SimilarityLimits& limits,
                        const SimilarityListener& listener, int threads) {
  WorkerPool pool(workers_for(planes, threads));
  std::vector<std::vector<PassingCard>> passing(static_cast<std::size_t>(pool.size()));
  std::vector<Stretch> block;
  std::vector<std::vector<SimilarPair>> found;
  const int cards = planes.card_count();
  for (int a = 1, b = 2; a < cards;) {
    next_block(cards, a, b, block);
    if (found.size() < block.size()) found.resize(block.size());
    pool.for_each(static_cast<std::int64_t>(block.size()), [&](std::int64_t i, int worker) {
      scan_stretch(planes, limits, block[static_cast<std::size_t>(i)], passing[static_cast<std::size_t>(worker)],
                   found[static_cast<std::size_t>(i)]);
    });
    for (std::size_t i = 0; i < block.size(); ++i) {
      const Stretch& stretch = block[i];
      if (stretch.first == stretch.a + 1 && listener.card_a && !listener.card_a(stretch.a)) return false;
      for (const SimilarPair& pair : found[i]) {
        if (listener.pair && !listener.pair(pair)) return false;
      }
    }
  }
  return true;
}

std::vector<SimilarPair> similar_pairs(const MarkPlanes& planes, const SimilarityLimits& limits, int threads) {
  std::vector<SimilarPair> pairs;
  const auto keep = [&](const SimilarPair& pair) {
    pairs.push_back(pair);
    return true;
  };
  scan_similar_pairs(planes, limits, {.card_a = {}, .pair = keep}, threads);
  return pairs;
}

}  // namespace tal::talcheck
