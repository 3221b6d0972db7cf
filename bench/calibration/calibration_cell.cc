#include "bench/calibration/calibration_cell.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace tal::calibration {

namespace {

// The finaliser of SplitMix64: every bit of the input stirs every bit out.
std::uint64_t mixed(std::uint64_t x) {
  x += 0x9e3779b97f4a7c15ULL;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
  return x ^ (x >> 31);
}

std::uint64_t name_hash(std::string_view name) {
  std::uint64_t h = 0xcbf29ce484222325ULL;  // FNV-1a
  for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 0x100000001b3ULL;
  return h;
}

void add(Detection& total, const Detection& deck) {
  total.planted += deck.planted;
  total.fitted_bonferroni += deck.fitted_bonferroni;
  total.fitted_count_level += deck.fitted_count_level;
  total.truth_bonferroni += deck.truth_bonferroni;
  total.truth_count_level += deck.truth_count_level;
}

void add(CellResult& result, const DeckMeasure& deck) {
  ++result.decks;
  result.seconds += deck.seconds;
  if (!deck.computed) return;
  ++result.computed;
  result.decks_flagged += deck.flags > 0;
  result.most_flags = std::max(result.most_flags, deck.flags);
  result.count_ratio += deck.count_ratio;
  result.far_ratio += deck.far_ratio;
  for (std::size_t s = 0; s < kCopyShares.size(); ++s) add(result.detection[s], deck.detection[s]);
}

}  // namespace

int decks_of(const Cell& cell, const CalibrationOptions& options) {
  if (options.pair_budget <= 0) return options.decks;
  const double pairs = static_cast<double>(cell.cards) * (cell.cards - 1) / 2;
  const double wanted = std::max(3.0, std::ceil(options.pair_budget / pairs));
  return static_cast<int>(std::min(static_cast<double>(options.decks), wanted));
}

unsigned deck_seed(std::uint64_t seed, const Cell& cell, int deck) {
  std::uint64_t h = mixed(seed);
  for (std::uint64_t part : {name_hash(testing::kind_name(cell.shape)), static_cast<std::uint64_t>(cell.cards),
                             static_cast<std::uint64_t>(cell.items), static_cast<std::uint64_t>(deck)}) {
    h = mixed(h ^ part);
  }
  return static_cast<unsigned>(h >> 32);
}

CellResult run_cell(const Cell& cell, const CalibrationOptions& options, const talcheck::CopyIndexOptions& index) {
  CellResult result;
  result.cell = cell;
  result.power = options.power && testing::nominal_truth(cell.shape);
  const std::vector<double> shares = result.power ? planted_shares(cell.cards) : std::vector<double>{};
  const int decks = decks_of(cell, options);
  for (int d = 0; d < decks; ++d) {
    const testing::SimulatedDeck deck = testing::simulated_deck({.kind = cell.shape,
                                                                 .cards = cell.cards,
                                                                 .items = cell.items,
                                                                 .copy_shares = shares,
                                                                 .seed = deck_seed(options.seed, cell, d)});
    add(result, measure_deck(deck, index));
  }
  if (result.computed > 0) {
    result.count_ratio /= result.computed;
    result.far_ratio /= result.computed;
  }
  if (result.decks > 0) result.seconds /= result.decks;
  return result;
}

}  // namespace tal::calibration
