#include "talcheck/uniqueness_analysis.h"

namespace tal::talcheck {

UniquenessAnalysis::UniquenessAnalysis(const CardList& cards, UniquenessLimits limits, int threads)
    : limits_(limits),
      codes_(cards),
      index_(codes_),
      totals_(uniqueness_pairs(codes_, index_, limits_, threads)),
      statistics_(uniqueness_statistics(totals_)),
      ranking_(sorted_ranking(totals_.ranking)),
      mentions_(ranking_, cards.card_count()) {}

}  // namespace tal::talcheck
