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
#include <vector>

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

// Runs the scan; true when it ran to the last pair, false when the listener
// stopped it. threads = 0 uses every processor the program may run on.
bool scan_similar_pairs(const MarkPlanes& planes, const SimilarityLimits& limits, const SimilarityListener& listener,
                        int threads = 0);

// Every reported pair, in listing order.
std::vector<SimilarPair> similar_pairs(const MarkPlanes& planes, const SimilarityLimits& limits, int threads = 0);

}  // namespace tal::talcheck
