// SCORES.CSV: the individual winners for a spreadsheet, one row per answer
// card in the order of WINNER.FIL, each field the text WINNER.FIL prints
// without its blanks, with the card's ID field in the second column.
#pragma once

#include <string>
#include <vector>

#include "talveron/winners.h"

namespace tal::talveron {

inline constexpr const char* kScoresCsvFile = "SCORES.CSV";

// The file's bytes:
//   rank,id,test,school,part,wrong,blank,right,percent_marked,percent_right,score
// The id is columns 1-9 of the card as they stand, blanks included.
std::string scores_csv(const std::vector<RankingEntry>& entries);

}  // namespace tal::talveron
