// One simulated deck measured: the false alarms among its honest pairs and,
// when copiers were planted, which of them each index found.
#pragma once

#include <array>

#include "talcheck/copy_index/copy_index.h"
#include "tests/copy_index_simulation.h"

namespace tal::calibration {

inline constexpr std::array<double, 3> kCopyShares = {0.3, 0.5, 0.7};
inline constexpr double kCountLevel = 0.001;
inline constexpr double kFarLevel = 1e-5;

// The planted copiers of one share and how many of them were found.
struct Detection {
  int planted = 0;
  int fitted_bonferroni = 0;
  int fitted_count_level = 0;  // p <= kCountLevel
  int truth_bonferroni = 0;
  int truth_count_level = 0;
};

struct DeckMeasure {
  bool computed = false;
  int flags = 0;              // honest pairs flagged at the Bonferroni level
  double count_ratio = 0;     // honest pairs at p <= kCountLevel over kCountLevel x honest pairs
  double far_ratio = 0;       // the same at kFarLevel
  double seconds = 0;         // the fitted index's wall time
  std::array<Detection, kCopyShares.size()> detection{};
};

// The copy shares a deck of that many cards is planted with: 10 of each,
// the shares in turn, no more than cards / 10 in all.
std::vector<double> planted_shares(int cards);

// The deck's measures; the index with the generating model too when the
// deck has planted copiers and a nominal truth.
DeckMeasure measure_deck(const testing::SimulatedDeck& deck, const talcheck::CopyIndexOptions& options);

}  // namespace tal::calibration
