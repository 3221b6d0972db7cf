// The uniqueness stage's computation in one piece: the card order index,
// the pair loop, its statistics and the sorted ranking, kept together for
// the ranking lines and every paired report of the run.
#pragma once

#include <string>
#include <vector>

#include "talcheck/cards/answer_codes.h"
#include "talcheck/cards/card_list.h"
#include "talcheck/bar_graph/mark_distribution.h"
#include "talcheck/paired/paired_report.h"
#include "talcheck/uniqueness/ranking_mentions.h"
#include "talcheck/uniqueness/run_index.h"
#include "talcheck/uniqueness/uniqueness_pairs.h"
#include "talcheck/uniqueness/uniqueness_report.h"
#include "talcheck/uniqueness/uniqueness_statistics.h"
#include "common/parallel/worker_pool.h"
#include "talcheck/cards/worker_share.h"

namespace tal::talcheck {

class UniquenessAnalysis {
 public:
  // threads = 0 takes the processors the program may run on; the results do not depend on it.
  UniquenessAnalysis(const CardList& cards, UniquenessLimits limits, int threads = 0);
  // The same from the cards' answer codes as the run already holds them.
  UniquenessAnalysis(const CardList& cards, const AnswerCodes& codes, UniquenessLimits limits, int threads = 0);
  // The same on the run's pool, of which a small deck takes fewer workers.
  UniquenessAnalysis(const CardList& cards, const AnswerCodes& codes, UniquenessLimits limits, WorkerPool& pool);

  UniquenessLimits limits() const { return limits_; }
  const RunIndex& index() const { return index_; }
  const UniquenessTotals& totals() const { return totals_; }
  const UniquenessStatistics& statistics() const { return statistics_; }
  // Highest value first.
  const std::vector<RankingRow>& ranking() const { return ranking_; }

  // What the paired reports read; the cards, converted strings and mark
  // distribution must outlive the result.
  UniquenessFindings findings(const CardList& cards, const std::vector<std::string>& converted,
                              const MarkDistribution& marks) const {
    return {cards, converted, marks, index_, limits_, statistics_, ranking_, mentions_, statistics_line(statistics_)};
  }

 private:
  // On a pool started for the analysis alone.
  UniquenessAnalysis(const CardList& cards, const AnswerCodes& codes, UniquenessLimits limits, WorkerPool&& pool);
  // Index and pair loop on the same workers.
  UniquenessAnalysis(const CardList& cards, const AnswerCodes& codes, UniquenessLimits limits, WorkerShare workers);

  UniquenessLimits limits_;
  RunIndex index_;
  UniquenessTotals totals_;
  UniquenessStatistics statistics_;
  std::vector<RankingRow> ranking_;
  RankingMentions mentions_;
};

}  // namespace tal::talcheck
