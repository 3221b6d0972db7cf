// ITEMS.CSV: the item analysis for a spreadsheet, one row per item in the
// order of the table. Every value the table prints is the printed text
// without its blanks; chi square, phi and r, which the table only combines
// into P, are given to four decimals.
#pragma once

#include <string>

#include "talitems/item_review.h"
#include "talitems/ranked_deck.h"

namespace tal::talitems {

inline constexpr const char* kItemsCsvFile = "ITEMS.CSV";

// The file's bytes, with the columns
//   item, key (the answer key card's character, empty when blank), weight
//     (the weight digit, 0 for an informational item),
//   blank, a .. e: the marks of both groups together (the table's first line),
//   blank_high, blank_low, a_high, a_low .. e_high, e_low: the marks of the
//     high and the low group (the second line's H/L pairs),
//   know, ease, know_x_ease (DIFFICULTY, percent), item_weight_percent
//     (ITEM WT), item_score (ITEM SCORE),
//   p_sign ("-" when D is negative, else empty) and p (the P column),
//   chi_square, phi, r,
//   rest_r (item points against the rest score), alpha_if_deleted,
//   upper_lower_d (share right in the upper 27 % less the lower 27 %) and
//   flags (item_review.h's codes), from `review`, the review of the deck.
// An item of weight 0 leaves know to flags empty, as the table does.
std::string items_csv(const RankedDeck& deck, const TestReview& review);

}  // namespace tal::talitems
