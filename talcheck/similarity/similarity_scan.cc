#include "talcheck/similarity/similarity_scan.h"

#include <algorithm>
#include <atomic>
#include <cstdint>

#include "common/parallel/worker_pool.h"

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
  // Two blocks in turn: while the workers compare the next block, the
  // calling thread hands the last one's findings to the listener.
  struct Block {
    std::vector<Stretch> stretches;
    std::vector<std::vector<SimilarPair>> found;
  };
  Block blocks[2];
  bool stopped = false;
  const auto hand_over = [&](const Block& block) {
    for (std::size_t i = 0; i < block.stretches.size() && !stopped; ++i) {
      const Stretch& stretch = block.stretches[i];
      if (stretch.first == stretch.a + 1 && listener.card_a && !listener.card_a(stretch.a)) stopped = true;
      for (std::size_t k = 0; k < block.found[i].size() && !stopped; ++k) {
        if (listener.pair && !listener.pair(block.found[i][k])) stopped = true;
      }
    }
  };
  const int cards = planes.card_count();
  int a = 1, b = 2;
  const Block* last = nullptr;
  for (int turn = 0; !stopped && (a < cards || last != nullptr); turn ^= 1) {
    Block& next = blocks[turn];
    next_block(cards, a, b, next.stretches);
    if (next.found.size() < next.stretches.size()) next.found.resize(next.stretches.size());
    const std::int64_t count = static_cast<std::int64_t>(next.stretches.size());
    std::atomic<std::int64_t> item{0};
    pool.run([&](int worker) {
      if (worker == 0 && last != nullptr) hand_over(*last);
      // Once the listener stops the scan, the rest of the block is not needed.
      for (std::int64_t i = item++; i < count && !(worker == 0 && stopped); i = item++) {
        scan_stretch(planes, limits, next.stretches[static_cast<std::size_t>(i)],
                     passing[static_cast<std::size_t>(worker)], next.found[static_cast<std::size_t>(i)]);
      }
    });
    last = count > 0 ? &next : nullptr;
  }
  return !stopped;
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
