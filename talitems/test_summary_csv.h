// TEST.CSV: the test as a whole for a spreadsheet, in one row: the number
// of cards and items, the average and standard deviation as the histogram
// block prints them, and how consistently the test measured (see
// reliability.h).
#pragma once

#include <string>

#include "talitems/reliability.h"
#include "talitems/scored_deck.h"

namespace tal::talitems {

inline constexpr const char* kTestCsvFile = "TEST.CSV";

// Each card's right answers on the items, with the items' weight digits.
ItemResults item_results(const RankedDeck& deck);

// The file's bytes, with the columns cards,items,mean,sd,kr20,alpha,sem.
// Items is the deck's item count, informational items included; mean and
// sd are the histogram block's AVERAGE and STANDARD DEVIATION to two
// decimals (the average of its rounded running sum), while sem takes the
// standard deviation of the scores as they are. kr20, alpha and sem have
// four decimals and are empty where they are undefined.
std::string test_summary_csv(const RankedDeck& deck);

}  // namespace tal::talitems
