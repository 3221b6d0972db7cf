// The uniqueness part of CONFIRM.FIL: its heading with the statistics line,
// the ranking's column heading and one ranking line per listed rank. Lines
// come without line ends; the screen shows the same texts.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "talcheck/cards/card_list.h"
#include "talcheck/uniqueness/ranking_row.h"
#include "talcheck/uniqueness/uniqueness_statistics.h"

namespace tal::talcheck {

inline constexpr std::string_view kUniquenessTitle = "UNIQUENESS VALUES (Average + 1-4 Standard Deviations)";
inline constexpr std::string_view kRankingHeading =
    " RANK    STUDENT NUMBER    CODE NUMBER  UNIQUE   PROBABILITY BY CHANCE ALONE";
// What the statistics line says when no pair has a value above 0.
inline constexpr std::string_view kNoRareSetLine =
    "No pair of cards shares a rare set: no average or standard deviation.";
// What a ranking line shows in the probability column then.
inline constexpr std::string_view kNoRareSetWord = "No rare set";

// LO, HI, AV, SD and AV + 1 to 4 SD through their picture template.
std::string statistics_line(const UniquenessStatistics& statistics);

// CONFIRM.FIL lines 1 to 5: two empty lines, the title at column 16, an
// empty line, the statistics line.
std::vector<std::string> uniqueness_heading(const UniquenessStatistics& statistics);

// CONFIRM.FIL lines 6 to 9: two empty lines, the column heading, an empty line.
std::vector<std::string> ranking_heading();

// What the probability column of a ranking line shows: the probability
// word of the row's value, or kNoRareSetWord when no pair has a value.
std::string_view ranking_word(const RankingRow& row, const UniquenessStatistics& statistics);

// Rank, both ID fields, both card numbers and the value, then the
// probability word at column 52. A row beyond the ranking is empty (card
// and partner 0, empty ID fields).
std::string ranking_line(int rank, const RankingRow& row, const CardList& cards,
                         const UniquenessStatistics& statistics);

}  // namespace tal::talcheck
