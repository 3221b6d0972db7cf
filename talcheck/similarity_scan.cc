#include "talcheck/similarity_scan.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <thread>

namespace tal::talcheck {

namespace {

// Pairs compared per block before its findings are handed over: large
// enough to keep the threads busy, small enough that a block's reported
// pairs stay a few megabytes even with the loosest limits.
constexpr std::int64_t kPairsPerBlock = std::int64_t{1} << 20;
// Below this many pairs a block runs on the calling thread alone.
constexpr std::int64_t kPairsPerThread = std::int64_t{1} << 15;

int thread_count(int requested) {
  if (requested > 0) return requested;
  return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

// Most pairs fail on their agreement alone; only the others need all their
// counts for the gross test.
void scan_card(const MarkPlanes& planes, const SimilarityLimits& limits, int a, std::vector<PairAgreement>& later,
               std::vector<SimilarPair>& found) {
  planes.later_agreements(a, later);
  for (std::size_t i = 0; i < later.size(); ++i) {
    if (!meets_net_limits(later[i].same, later[i].both_marked, limits)) continue;
    const int b = a + 1 + static_cast<int>(i);
    const PairCounts counts = planes.counts(a, b, later[i]);
    if (is_reported(counts, limits, planes.item_count())) found.push_back({a, b, counts});
  }
}

// Cards A first .. last - 1 compared, their reported pairs in found[a - first].
void scan_block(const MarkPlanes& planes, const SimilarityLimits& limits, int first, int last, int threads,
                std::vector<std::vector<SimilarPair>>& found) {
  std::int64_t pairs = 0;
  for (int a = first; a < last; ++a) pairs += planes.card_count() - a;
  const int workers = static_cast<int>(
      std::min<std::int64_t>({threads, last - first, std::max<std::int64_t>(1, pairs / kPairsPerThread)}));
  if (workers <= 1) {
    std::vector<PairAgreement> later;
    for (int a = first; a < last; ++a) scan_card(planes, limits, a, later, found[static_cast<std::size_t>(a - first)]);
    return;
  }
  // Each worker takes the next card A in turn, so the long rows of the
  // early cards spread over the workers.
  std::atomic<int> next{first};
  const auto work = [&] {
    std::vector<PairAgreement> later;
    for (int a = next++; a < last; a = next++) {
      scan_card(planes, limits, a, later, found[static_cast<std::size_t>(a - first)]);
    }
  };
  std::vector<std::jthread> pool;
  pool.reserve(static_cast<std::size_t>(workers - 1));
  for (int w = 1; w < workers; ++w) pool.emplace_back(work);
  work();
}

// The end of the block that starts at card A first.
int block_end(const MarkPlanes& planes, int first) {
  std::int64_t pairs = 0;
  int a = first;
  while (a < planes.card_count() && pairs < kPairsPerBlock) pairs += planes.card_count() - a++;
  return a;
}

}  // namespace

bool scan_similar_pairs(const MarkPlanes& planes, const SimilarityLimits& limits,
                        const SimilarityListener& listener, int threads) {
  const int workers = thread_count(threads);
  std::vector<std::vector<SimilarPair>> found;
  for (int first = 1; first < planes.card_count();) {
    const int last = block_end(planes, first);
    found.assign(static_cast<std::size_t>(last - first), {});
    scan_block(planes, limits, first, last, workers, found);
    for (int a = first; a < last; ++a) {
      if (listener.card_a && !listener.card_a(a)) return false;
      for (const SimilarPair& pair : found[static_cast<std::size_t>(a - first)]) {
        if (listener.pair && !listener.pair(pair)) return false;
      }
    }
    first = last;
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
