#include "talcheck/copy_index/copy_index.h"

#include <algorithm>
#include <cstdint>

#include "talcheck/copy_index/copy_index_classes.h"
#include "talcheck/copy_index/copy_index_null.h"
#include "talcheck/copy_index/copy_index_scan.h"

namespace tal::talcheck {

namespace {

void too_small(CopyIndex& index, int have, const char* what, int needed) {
  const std::string count = std::to_string(have) + " " + what;
  index.why_not = "The deck is too small for a copy index: " + count + "; at least " + std::to_string(needed) +
                  " are needed.";
  index.why_short = "deck too small (" + count + ", " + std::to_string(needed) + " needed)";
}

// The narrowest null the p values may be read against, before the far
// tail widens it. The bulk may only widen the model's spread and move its
// centre up, except on a deck of half a million pairs or more: there the
// bulk is measured closely, the model's estimated abilities are known to
// leave the law a little wide, and it may narrow the spread to 0.95 and
// move the centre down by 0.1 at most, so that the count at p <= 0.001
// matches what chance gives; the far tail still widens it where it must.
DeckNull narrowest_null(const NullEstimate& estimate, double compared) {
  constexpr double kClosePairs = 5e5;
  if (compared >= kClosePairs) return {std::max(-0.1, estimate.centre), std::max(0.95, estimate.spread)};
  return {std::max(0.0, estimate.centre), std::max(1.0, estimate.spread)};
}

void score_pairs(const Responses& r, const ClassModel& classes, const CopyIndexOptions& options, bool deck_null_wanted,
                 CopyIndex& index) {
  index.computed = true;
  index.misfit = mean_misfit(r, classes);
  // C(N, 2) counted whole: with no card, 0 * -1 in doubles would be -0.
  index.compared = static_cast<double>(static_cast<std::int64_t>(r.cards) * (r.cards - 1) / 2);
  const ReachBands bands = reach_bands(r);
  for (int reached : r.reached) index.not_reached_cards += reached < r.items;
  const CategoryPlanes planes(r, bands, options.scan.workers);
  PairTables tables(classes, bands, options.scan.workers);
  PassLevels levels{.keep_p = options.scan.keep_p,
                    .tail_level = tail_level(index.compared),
                    .widen = deck_null_wanted,
                    .family_level = options.family_level};
  if (deck_null_wanted) {
    const NullEstimate estimate = deck_null(planes, classes, bands, tables, options.scan.workers);
    index.measured_centre = estimate.centre;
    index.measured_spread = estimate.spread;
    levels.base = narrowest_null(estimate, index.compared);
  }
  tables.set_levels(levels);
  ScannedPairs scanned = scan_pairs(planes, classes, bands, tables, options.scan);
  index.null_centre = scanned.null.centre;
  index.null_spread = scanned.null.spread;
  index.pairs = std::move(scanned.pairs);
  index.pairs_at_count_level = scanned.at_keep_p;
  index.clusters = adjust_and_cluster(index.pairs, index.compared, options.family_level);
  for (const CopyPair& pair : index.pairs) {
    index.bonferroni_flagged += pair.p_bonferroni <= options.family_level;
    index.fdr_flagged += pair.q <= options.fdr_level;
  }
}

CopyIndex sized(const Responses& r, const CopyIndexOptions& options) {
  CopyIndex index;
  index.cards = r.cards;
  index.items = r.items;
  index.family_level = options.family_level;
  index.fdr_level = options.fdr_level;
  index.count_level = options.scan.keep_p;
  if (r.cards < options.min_cards) too_small(index, r.cards, "cards", options.min_cards);
  else if (r.items < options.min_items) too_small(index, r.items, "questions", options.min_items);
  return index;
}

}  // namespace

CopyIndex copy_index(const Responses& r, const CopyIndexOptions& options) {
  CopyIndex index = sized(r, options);
  if (!index.why_not.empty()) return index;
  const NominalFit fit = fit_nominal(r, options.fit);
  index.iterations = fit.iterations;
  index.log_likelihood = fit.log_likelihood;
  if (!fit.converged) {
    const std::string cycles = std::to_string(options.fit.max_iterations) + " EM cycles";
    index.why_not = "No copy index: the answer model did not settle in " + cycles + ".";
    index.why_short = "not made (the model did not settle in " + cycles + ")";
    return index;
  }
  const ClassModel classes = grid_classes(fit.model, eap_thetas(fit.model, r, options.fit.workers), r.key);
  score_pairs(r, classes, options, options.deck_null, index);
  return index;
}

CopyIndex copy_index_with_truth(const Responses& r, const NominalModel& model, const std::vector<double>& thetas,
                                const CopyIndexOptions& options) {
  CopyIndex index = sized(r, options);
  index.why_not.clear();
  index.why_short.clear();
  score_pairs(r, grid_classes(model, thetas, r.key, false), options, false, index);
  return index;
}

}  // namespace tal::talcheck
