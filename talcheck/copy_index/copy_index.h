// The copy index of a deck: the answer model fitted from the deck, every
// pair of cards scored, the deck's own null calibrated from the bulk of its
// pairs, the pairs worth a look kept with their adjusted p values, and the
// flagged pairs joined into clusters.
#pragma once

#include <string>
#include <vector>

#include "talcheck/copy_index/copy_index_model.h"
#include "talcheck/copy_index/copy_index_pairs.h"

namespace tal::talcheck {

struct CopyIndexOptions {
  FitOptions fit{};
  ScanOptions scan{};
  // Below these sizes the fitted model does not hold its level (measured on
  // simulated honest decks) and no pair is flagged.
  int min_cards = 40;
  int min_items = 20;
  double family_level = 0.05;  // Bonferroni
  double fdr_level = 0.05;     // Benjamini-Hochberg
  // The deck's own null: the spread of the bulk of its pair statistics may
  // widen the model's (never narrow it).
  bool deck_null = true;
};

struct CopyIndex {
  // False when the deck is too small for the index: nothing is flagged and
  // `why_not` says what size is needed.
  bool computed = false;
  std::string why_not;    // a sentence for the report
  std::string why_short;  // the same for the screen's one line
  int iterations = 0;
  double log_likelihood = 0;
  double misfit = 0;
  int cards = 0;
  int items = 0;
  int not_reached_cards = 0;  // cards that ended in a run of blanks
  double compared = 0;        // C(N, 2)
  // The deck's null as used: z of the model's p is read as
  // (z - centre) / spread; and the bulk of its pairs as measured.
  double null_centre = 0;
  double null_spread = 1;
  double measured_centre = 0;
  double measured_spread = 1;
  // Pairs with p <= count_level over all pairs compared, and the level.
  long long pairs_at_count_level = 0;
  double count_level = 0.001;
  std::vector<CopyPair> pairs;  // kept, sorted by p
  std::vector<std::vector<int>> clusters;
  int bonferroni_flagged = 0;
  int fdr_flagged = 0;  // q <= fdr_level, the Bonferroni ones included
  double family_level = 0.05;
  double fdr_level = 0.05;

  double expected_at_count_level() const { return count_level * compared; }
};

CopyIndex copy_index(const Responses& responses, const CopyIndexOptions& options = {});

// The same statistic with given item parameters and abilities, as when the
// truth is known (simulated decks): no correction for estimated abilities
// and no deck null.
CopyIndex copy_index_with_truth(const Responses& responses, const NominalModel& model,
                                const std::vector<double>& thetas, const CopyIndexOptions& options = {});

}  // namespace tal::talcheck
