// The copy index of a deck: the answer model fitted from the deck, every
// pair of cards scored, the pairs worth a look kept with their adjusted p
// values, and the flagged pairs joined into clusters.
#pragma once

#include <string>
#include <vector>

#include "talcheck/copy_index/copy_index_model.h"
#include "talcheck/copy_index/copy_index_pairs.h"

namespace tal::talcheck {

enum class AnswerModel { kNominal, kScoreGroups };

struct CopyIndexOptions {
  FitOptions fit{};
  ScanOptions scan{};
  // The nominal response model needs this many cards and questions and a
  // fit that converges; otherwise the score groups stand in.
  int model_min_cards = 100;
  int model_min_items = 20;
  int score_groups = 10;
  double family_level = 0.05;  // Bonferroni
  double fdr_level = 0.05;     // Benjamini-Hochberg
};

struct CopyIndex {
  AnswerModel model = AnswerModel::kScoreGroups;
  std::string why_groups;  // why the score groups stood in, when they did
  int iterations = 0;
  double log_likelihood = 0;
  double misfit = 0;
  int cards = 0;
  int items = 0;
  double compared = 0;  // C(N, 2)
  std::vector<CopyPair> pairs;  // kept, sorted by p
  std::vector<std::vector<int>> clusters;
  int bonferroni_flagged = 0;
  int fdr_flagged = 0;
  double family_level = 0.05;
  double fdr_level = 0.05;
};

CopyIndex copy_index(const Responses& responses, const CopyIndexOptions& options = {});
// The index with a given answer model and each card's EAP ability under it.
CopyIndex copy_index_with_model(const Responses& responses, const NominalModel& model,
                                const CopyIndexOptions& options = {});
// The index with the score groups.
CopyIndex copy_index_with_groups(const Responses& responses, const CopyIndexOptions& options = {});

}  // namespace tal::talcheck
