// Every call the calibration makes into the copy index, one small function
// each, so that a change of the index's interface is met here alone.
#pragma once

#include <algorithm>

#include "talcheck/copy_index/copy_index.h"
#include "tests/copy_index_simulation.h"

namespace tal::calibration {

// The index as talcheck computes it: the model fitted from the deck.
inline talcheck::CopyIndex fitted_index(const talcheck::Responses& responses,
                                        const talcheck::CopyIndexOptions& options) {
  return talcheck::copy_index(responses, options);
}

// The index with the model that drew the deck (nominal family only) and
// the cards' true abilities.
inline talcheck::CopyIndex truth_index(const talcheck::Responses& responses, const testing::SimulatedDeck& deck,
                                       const talcheck::CopyIndexOptions& options) {
  return talcheck::copy_index_with_truth(responses, deck.truth, deck.thetas, options);
}

// The pairs at p <= 0.001 among all C(N, 2), counted by the scan.
inline long long pairs_at_count_level(const talcheck::CopyIndex& index) { return index.pairs_at_count_level; }

// Whether the index was worked out at all (a deck too small is not).
inline bool index_computed(const talcheck::CopyIndex& index) { return index.computed; }

}  // namespace tal::calibration
