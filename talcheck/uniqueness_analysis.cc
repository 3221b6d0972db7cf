/*
 * Runs the uniqueness stage during construction, so a finished object already holds all its
 * results. The public constructors differ only in where codes and workers come from, and all
 * delegate down to the one taking a WorkerShare. That one builds the members, each from those
 * before it.
 */
#include "talcheck/uniqueness_analysis.h"

#include <algorithm>

namespace tal::talcheck {

namespace {

// Small decks are not worth a thread's start.
int workers_for(const CardList& cards, int threads) {
  // One worker per 256 full cards: 1000 cards allow 3, and below 512 the clamp or the division
  // leaves 1.
  return std::clamp(std::min({worker_count(threads), cards.card_count() / 256, cards.item_count()}), 1, 64);
}

}  // namespace

UniquenessAnalysis::UniquenessAnalysis(const CardList& cards, UniquenessLimits limits, int threads)
    : UniquenessAnalysis(cards, AnswerCodes(cards), limits, threads) {}

// The temporary pool selects the private WorkerPool&& overload and lives until that constructor
// returns.
UniquenessAnalysis::UniquenessAnalysis(const CardList& cards, const AnswerCodes& codes, UniquenessLimits limits,
                                       int threads)
    : UniquenessAnalysis(cards, codes, limits, WorkerPool(workers_for(cards, threads))) {}

UniquenessAnalysis::UniquenessAnalysis(const CardList& cards, const AnswerCodes& codes, UniquenessLimits limits,
                                       WorkerPool& pool)
    : UniquenessAnalysis(cards, codes, limits, WorkerShare(pool, workers_for(cards, pool.size()))) {}

UniquenessAnalysis::UniquenessAnalysis(const CardList& cards, const AnswerCodes& codes, UniquenessLimits limits,
                                       WorkerPool&& pool)
    : UniquenessAnalysis(cards, codes, limits, WorkerShare(pool)) {}

// Members initialize in the order the class declares them, so reordering the declarations would
// let one read another before it is built.
UniquenessAnalysis::UniquenessAnalysis(const CardList& cards, const AnswerCodes& codes, UniquenessLimits limits,
                                       WorkerShare workers)
    : limits_(limits),
      index_(codes, workers),
      totals_(uniqueness_pairs(codes, index_, limits_, workers)),
      statistics_(uniqueness_statistics(totals_)),
      ranking_(sorted_ranking(totals_.ranking)),
      mentions_(ranking_, cards.card_count()) {}

}  // namespace tal::talcheck
