#include "talcheck/similarity/similarity_scan.h"

#include <algorithm>
#include <atomic>
#include <cstdint>

#include "talcheck/cards/worker_share.h"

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

// The reported pairs of one stretch, with their texts one after another
// when the listener describes them: pair k's is text[ends[k - 1], ends[k]).
// On cache lines of its own, as the workers fill neighbouring stretches.
struct alignas(64) Found {
  std::vector<SimilarPair> pairs;
  std::string text;
  std::vector<std::size_t> ends;

  void clear() {
    pairs.clear();
    text.clear();
    ends.clear();
  }
  std::string_view text_of(std::size_t k) const {
    const std::size_t begin = k == 0 ? 0 : ends[k - 1];
    return std::string_view(text).substr(begin, ends[k] - begin);
  }
};

// One stretch: the pairs that pass on their agreement get all their counts
// for the gross test.
void scan_stretch(const MarkPlanes& planes, const SimilarityLimits& limits, const DescribedPairListener& listener,
                  const Stretch& stretch, std::vector<PassingCard>& passing, Found& found) {
  passing.clear();
  found.clear();
  planes.passing_cards(stretch.a, stretch.first, stretch.last, {limits.minimum_answers, limits.net}, passing);
  for (const PassingCard& card : passing) {
    const PairCounts counts = planes.counts(stretch.a, card.card, card.agreement);
    if (!is_reported(counts, limits, planes.item_count())) continue;
    found.pairs.push_back({stretch.a, card.card, counts});
    if (listener.describe) {
      listener.describe(found.pairs.back(), found.text);
      found.ends.push_back(found.text.size());
    }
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
  DescribedPairListener plain{.card_a = listener.card_a, .describe = {}, .pair = {}};
  if (listener.pair) {
    plain.pair = [&](const SimilarPair& pair, std::string_view) { return listener.pair(pair); };
  }
  return scan_described_pairs(planes, limits, plain, threads);
}

bool scan_described_pairs(const MarkPlanes& planes, const SimilarityLimits& limits,
                          const DescribedPairListener& listener, int threads) {
  WorkerPool pool(workers_for(planes, threads));
  return scan_described_pairs(planes, limits, listener, pool);
}

bool scan_described_pairs(const MarkPlanes& planes, const SimilarityLimits& limits,
                          const DescribedPairListener& listener, WorkerPool& pool) {
  const WorkerShare workers(pool, workers_for(planes, pool.size()));
  // Each worker's passing cards on cache lines of their own.
  struct alignas(64) Passing {
    std::vector<PassingCard> cards;
  };
  std::vector<Passing> passing(static_cast<std::size_t>(workers.size()));
  // Two blocks in turn: while the workers compare the next block, the
  // calling thread hands the last one's findings to the listener.
  struct Block {
    std::vector<Stretch> stretches;
    std::vector<Found> found;
  };
  Block blocks[2];
  bool stopped = false;
  const auto hand_over = [&](const Block& block) {
    for (std::size_t i = 0; i < block.stretches.size() && !stopped; ++i) {
      const Stretch& stretch = block.stretches[i];
      if (stretch.first == stretch.a + 1 && listener.card_a && !listener.card_a(stretch.a)) stopped = true;
      const Found& found = block.found[i];
      for (std::size_t k = 0; k < found.pairs.size() && !stopped; ++k) {
        const std::string_view text = listener.describe ? found.text_of(k) : std::string_view();
        if (listener.pair && !listener.pair(found.pairs[k], text)) stopped = true;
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
    workers.run([&](int worker) {
      if (worker == 0 && last != nullptr) hand_over(*last);
      // Once the listener stops the scan, the rest of the block is not needed.
      for (std::int64_t i = item++; i < count && !(worker == 0 && stopped); i = item++) {
        scan_stretch(planes, limits, listener, next.stretches[static_cast<std::size_t>(i)],
                     passing[static_cast<std::size_t>(worker)].cards, next.found[static_cast<std::size_t>(i)]);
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
