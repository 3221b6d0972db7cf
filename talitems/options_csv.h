// OPTIONS.CSV: how the cards chose among the options of every item, for a
// spreadsheet: one row per item and option, the blank and A to E.
#pragma once

#include <string>

#include "talitems/item_review.h"

namespace tal::talitems {

inline constexpr const char* kOptionsCsvFile = "OPTIONS.CSV";

// The file's bytes, with the columns
//   item, option ("blank", "A" .. "E"), is_key (1 for the key's letter, else 0),
//   count (cards that chose it), proportion (of all cards),
//   proportion_upper, proportion_lower (of the 27 % groups),
//   mean_score (the mean percent score of the cards that chose it),
//   point_biserial (choosing it against the rest score).
// Shares and statistics have four decimals and are empty where undefined;
// an item of weight 0 gives counts and proportions only.
std::string options_csv(const TestReview& review);

}  // namespace tal::talitems
