// The pass of the copy index over every pair of cards: each pair's score
// against the tables, counted at every spread of the deck's null and kept
// where it reaches the level, so that the spread the deck's tail chooses
// needs no second look.
#pragma once

#include <vector>

#include "talcheck/copy_index/copy_index_pairs.h"

namespace tal::talcheck {

// The kept pairs, sorted by p (then by the cards), how many of all pairs
// had p <= keep_p, and the null their p values were read against.
struct ScannedPairs {
  std::vector<CopyPair> pairs;
  long long at_keep_p = 0;
  DeckNull null{};
};

// Every pair scored against the tables and their levels, in one pass: the
// kept pairs with their counts, laws, z and p.
ScannedPairs scan_pairs(const CategoryPlanes& planes, const ClassModel& classes, const ReachBands& bands,
                        const PairTables& tables, const ScanOptions& options);

}  // namespace tal::talcheck
