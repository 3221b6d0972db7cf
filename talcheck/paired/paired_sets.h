// What the paired report finds for one pair of cards C and P: how rare each
// shared mark is, the rare sets that the pair shares, and the cards that
// give the same answers on those sets.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "talcheck/cards/card_list.h"
#include "talcheck/bar_graph/mark_distribution.h"
#include "talcheck/uniqueness/run_index.h"
#include "talcheck/uniqueness/uniqueness_pairs.h"

namespace tal::talcheck {

// One code per question 1 .. Q: "*" where C and P differ, agree on a
// character other than A to E and blank, or nobody carries it; otherwise
// the number k of cards carrying the shared mark: the digit for 1 to 9,
// "T" for 10 to 19, a blank from 20 on. Partner 0 (no card) agrees with no
// card, so every code is "*".
std::string rare_mark_codes(const CardList& cards, const MarkDistribution& marks, int card, int partner);

struct PairedSet {
  int start = 0;   // first question
  int length = 0;
  std::int32_t contribution = 0;  // (N - sharers) x length
  int sharers = 0;                // cards whose answers there equal C's, C included
};

// The runs of codes other than "*" that are at least the set length long
// and whose answers at most max-count cards give, in question order.
std::vector<PairedSet> paired_sets(const std::string& codes, const RunIndex& index, UniquenessLimits limits, int card);

struct RelatedCard {
  int card = 0;
  std::int32_t value = 0;  // the contributions of the sets on which its answers equal C's
};

// The cards that head the suite's ordering sort of every card 1 .. N by its
// related value, highest first, up to the first card whose value is 0: the
// cards the paired report lists.
std::vector<RelatedCard> related_cards(const std::vector<PairedSet>& sets, const RunIndex& index, int card);

// The same for given values: the cards of 1 .. cards that have a value, in
// card order, each at most once; every other card's value is 0, and none
// is below 0. Only the cards above 0 are moved, so the cost follows their
// number rather than the deck's.
std::vector<RelatedCard> leading_related(int cards, const std::vector<RelatedCard>& values);

}  // namespace tal::talcheck
