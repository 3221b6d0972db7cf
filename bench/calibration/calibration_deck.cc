#include "bench/calibration/calibration_deck.h"

#include <chrono>
#include <set>
#include <utility>

#include "bench/calibration/calibration_index.h"

namespace tal::calibration {

namespace {

using PlantedPairs = std::set<std::pair<int, int>>;

PlantedPairs planted_pairs(const testing::SimulatedDeck& deck) {
  PlantedPairs planted;
  for (const testing::PlantedCopy& copy : deck.copies) {
    planted.insert(std::minmax(copy.source, copy.copier));
  }
  return planted;
}

std::size_t share_index(double share) {
  std::size_t s = 0;
  while (s + 1 < kCopyShares.size() && kCopyShares[s] != share) ++s;
  return s;
}

// The false-alarm measures of the fitted index, over the honest pairs.
void count_alarms(const talcheck::CopyIndex& index, const PlantedPairs& planted, DeckMeasure& measure) {
  long long count_level = pairs_at_count_level(index);
  long long far = 0;
  for (const talcheck::CopyPair& pair : index.pairs) {
    if (planted.count({pair.a, pair.b}) != 0) {
      count_level -= pair.p <= kCountLevel;
      continue;
    }
    far += pair.p <= kFarLevel;
    measure.flags += pair.p_bonferroni <= index.family_level;
  }
  const double honest = index.compared - static_cast<double>(planted.size());
  measure.count_ratio = static_cast<double>(count_level) / (kCountLevel * honest);
  measure.far_ratio = static_cast<double>(far) / (kFarLevel * honest);
}

// Adds the planted copiers the index found to their shares' counts.
void count_found(const talcheck::CopyIndex& index, const testing::SimulatedDeck& deck, bool truth,
                 DeckMeasure& measure) {
  for (const testing::PlantedCopy& copy : deck.copies) {
    const auto [a, b] = std::minmax(copy.source, copy.copier);
    Detection& found = measure.detection[share_index(copy.share)];
    for (const talcheck::CopyPair& pair : index.pairs) {
      if (pair.a != a || pair.b != b) continue;
      (truth ? found.truth_bonferroni : found.fitted_bonferroni) += pair.p_bonferroni <= index.family_level;
      (truth ? found.truth_count_level : found.fitted_count_level) += pair.p <= kCountLevel;
    }
  }
}

}  // namespace

std::vector<double> planted_shares(int cards) {
  const int pairs = std::min(10 * static_cast<int>(kCopyShares.size()), cards / 10);
  std::vector<double> shares;
  for (int c = 0; c < pairs; ++c) shares.push_back(kCopyShares[static_cast<std::size_t>(c) % kCopyShares.size()]);
  return shares;
}

DeckMeasure measure_deck(const testing::SimulatedDeck& deck, const talcheck::CopyIndexOptions& options) {
  const talcheck::Responses responses = talcheck::responses_of(deck.answers, deck.key);
  DeckMeasure measure;
  const auto start = std::chrono::steady_clock::now();
  const talcheck::CopyIndex fitted = fitted_index(responses, options);
  measure.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  measure.computed = index_computed(fitted);
  if (!measure.computed) return measure;
  count_alarms(fitted, planted_pairs(deck), measure);
  for (const testing::PlantedCopy& copy : deck.copies) ++measure.detection[share_index(copy.share)].planted;
  count_found(fitted, deck, false, measure);
  if (!deck.copies.empty() && !deck.truth.empty()) {
    count_found(truth_index(responses, deck, options), deck, true, measure);
  }
  return measure;
}

}  // namespace tal::calibration
