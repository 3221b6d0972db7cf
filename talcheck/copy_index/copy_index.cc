/*
 * Builds the copy index by sorting the cards into classes with known answer probabilities and then
 * scoring, adjusting, clustering and counting the pairs in one shared routine. The classes come
 * from a nominal model, fitted or given, or from score groups when the deck is too small or the
 * fit fails. Each way in sets the fields that only it knows before it moves the index into
 * index_of, which fills in the rest.
 */
#include "talcheck/copy_index/copy_index.h"

#include "talcheck/copy_index/copy_index_classes.h"

namespace tal::talcheck {

namespace {

CopyIndex index_of(const Responses& r, const ClassModel& classes, const CopyIndexOptions& options, CopyIndex index) {
  index.cards = r.cards;
  index.items = r.items;
  index.misfit = mean_misfit(r, classes);
  // The cast comes before the product, which for 100,000 cards would overflow an int; 4 cards give
  // 6 pairs.
  index.compared = static_cast<double>(r.cards) * (r.cards - 1) / 2;
  index.family_level = options.family_level;
  index.fdr_level = options.fdr_level;
  const PairTables tables(classes, options.scan.workers);
  index.pairs = scan_pairs(CategoryPlanes(r), classes, tables, options.scan);
  // The number of pairs compared goes in, not the smaller number that may have been kept.
  index.clusters = adjust_and_cluster(index.pairs, index.compared, options.family_level);
  for (const CopyPair& pair : index.pairs) {
    // A value equal to its level is flagged.
    index.bonferroni_flagged += pair.p_bonferroni <= options.family_level;
    index.fdr_flagged += pair.q <= options.fdr_level;
  }
  return index;
}

}  // namespace

// No fit is run here, so the iterations and the log likelihood stay 0.
CopyIndex copy_index_with_model(const Responses& r, const NominalModel& model, const CopyIndexOptions& options) {
  CopyIndex index;
  index.model = AnswerModel::kNominal;
  return index_of(r, grid_classes(model, eap_thetas(model, r, options.fit.workers)), options, std::move(index));
}

CopyIndex copy_index_with_groups(const Responses& r, const CopyIndexOptions& options) {
  CopyIndex index;
  const ClassModel classes = score_group_classes(r, options.score_groups);
  index.log_likelihood = class_log_likelihood(r, classes);
  return index_of(r, classes, options, std::move(index));
}

CopyIndex copy_index(const Responses& r, const CopyIndexOptions& options) {
  std::string why;
  // Cards are tested before questions, so a deck short of both is reported as short of cards.
  if (r.cards < options.model_min_cards) {
    why = "fewer than " + std::to_string(options.model_min_cards) + " cards";
  } else if (r.items < options.model_min_items) {
    why = "fewer than " + std::to_string(options.model_min_items) + " questions";
  } else {
    const NominalFit fit = fit_nominal(r, options.fit);
    if (fit.converged) {
      CopyIndex index;
      index.model = AnswerModel::kNominal;
      index.iterations = fit.iterations;
      index.log_likelihood = fit.log_likelihood;
      return index_of(r, grid_classes(fit.model, eap_thetas(fit.model, r, options.fit.workers)), options,
                      std::move(index));
    }
    why = "the fit did not converge in " + std::to_string(options.fit.max_iterations) + " cycles";
  }
  CopyIndex index = copy_index_with_groups(r, options);
  // Set only on this path; a direct call for the score groups leaves the reason empty.
  index.why_groups = why;
  return index;
}

}  // namespace tal::talcheck
