// TEST.CSV: the test as a whole for a spreadsheet, in one row: the number
// of cards and items, the mean and standard deviation of the percent
// scores, and how consistently the test measured (see reliability.h).
#pragma once

#include <string>

#include "talitems/reliability.h"
#include "talitems/ranked_deck.h"

namespace tal::talitems {

inline constexpr const char* kTestCsvFile = "TEST.CSV";

// The file's bytes, with the columns cards,items,mean,sd,kr20,alpha,sem.
// Items is the deck's item count, informational items included; the other
// values have four decimals and are empty where they are undefined. Mean
// and sd are exact, not the histogram block's AVERAGE and STANDARD
// DEVIATION, which come from rounded figures.
std::string test_summary_csv(const RankedDeck& deck);

}  // namespace tal::talitems
