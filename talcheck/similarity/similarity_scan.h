// The similarity stage's pair loop: every card A = 1 .. N - 1 against every
// later card B, reporting the pairs that the limits catch in the order of
// the listing (card A ascending, then card B ascending).
//
// The dialogue follows the scan as it goes: it hears of each card A before
// that card's pairs (to show the progress) and of each reported pair, and it
// may stop the scan at any of them, as the continue prompt after every ten
// pairs does when the operator resets the limits. Blocks of cards A are
// compared on several threads and handed over in order, so the listing is
// the same whatever the number of threads.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/parallel/worker_pool.h"
#include "talcheck/cards/mark_planes.h"
#include "talcheck/cards/pair_counts.h"
#include "talcheck/similarity/similarity_limits.h"

namespace tal::talcheck {

struct SimilarPair {
  int card_a = 0;
  int card_b = 0;
  PairCounts counts;

  bool operator==(const SimilarPair&) const = default;
};

struct SimilarityListener {
  // Before the pairs of card A; false stops the scan. May be left empty.
  std::function<bool(int card_a)> card_a;
  // A reported pair; false stops the scan.
  std::function<bool(const SimilarPair&)> pair;
};

// A listener that has each reported pair described on the workers as it is
// found, so that the text the dialogue wants of it (its report line, its
// spreadsheet record) is made in parallel.
struct DescribedPairListener {
  // As SimilarityListener's.
  std::function<bool(int card_a)> card_a;
  // Appends the pair's text; runs on any worker.
  std::function<void(const SimilarPair&, std::string& text)> describe;
  // A reported pair and its text, in listing order; false stops the scan.
  std::function<bool(const SimilarPair&, std::string_view text)> pair;
};

// Runs the scan; true when it ran to the last pair, false when the listener
// stopped it. threads = 0 uses every processor the program may run on.
bool scan_similar_pairs(const MarkPlanes& planes, const SimilarityLimits& limits, const SimilarityListener& listener,
                        int threads = 0);

// The same scan for a listener whose pairs are described on the workers.
bool scan_described_pairs(const MarkPlanes& planes, const SimilarityLimits& limits,
                          const DescribedPairListener& listener, int threads = 0);
// The same on the run's pool, of which a small deck takes fewer workers.
bool scan_described_pairs(const MarkPlanes& planes, const SimilarityLimits& limits,
                          const DescribedPairListener& listener, WorkerPool& pool);

// Every reported pair, in listing order.
std::vector<SimilarPair> similar_pairs(const MarkPlanes& planes, const SimilarityLimits& limits, int threads = 0);

}  // namespace tal::talcheck
