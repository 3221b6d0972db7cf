// One cell of the calibration: its decks drawn from seeds of their own and
// measured, and the measures brought together.
#pragma once

#include <array>
#include <cstdint>

#include "bench/calibration/calibration_deck.h"
#include "bench/calibration/calibration_options.h"

namespace tal::calibration {

struct Cell {
  testing::SimulationKind shape = testing::SimulationKind::kNominal;
  int cards = 0;
  int items = 0;
};

struct CellResult {
  Cell cell;
  int decks = 0;
  int computed = 0;        // decks the index was worked out for
  int decks_flagged = 0;   // with a Bonferroni flag among the honest pairs
  int most_flags = 0;
  double count_ratio = 0;  // means over the computed decks
  double far_ratio = 0;
  double seconds = 0;
  bool power = false;      // copiers were planted
  std::array<Detection, kCopyShares.size()> detection{};
};

// min(decks, max(3, ceil(budget / C(cards, 2)))), or `decks` without a budget.
int decks_of(const Cell& cell, const CalibrationOptions& options);

// Deck d's seed, from the run's seed, the shape's name and the cell's size.
unsigned deck_seed(std::uint64_t seed, const Cell& cell, int deck);

CellResult run_cell(const Cell& cell, const CalibrationOptions& options, const talcheck::CopyIndexOptions& index);

}  // namespace tal::calibration
