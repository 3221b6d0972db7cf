// UNIQUE.CSV: the uniqueness ranking as a spreadsheet, one row per card of
// the deck in rank order, whatever number of ranks the operator lists in
// CONFIRM.FIL: the rank, both card numbers and ID fields, the value and the
// probability word the ranking line shows (empty when it has none).
#pragma once

#include <string>
#include <vector>

#include "common/files/csv.h"
#include "talcheck/cards/card_list.h"
#include "talcheck/uniqueness/ranking_row.h"
#include "talcheck/uniqueness/uniqueness_statistics.h"

namespace tal::talcheck {

inline constexpr const char* kUniqueCsvFile = "UNIQUE.CSV";

// A record at a time: the header record (rank, card, partner, id_card,
// id_partner, value, probability), then the row of each rank (from 1),
// highest value first. Partner 0 (no partner) has an empty ID field.
std::string unique_csv_header();
std::string unique_csv_record(const CardList& cards, int rank, const RankingRow& row,
                              const UniquenessStatistics& statistics);

}  // namespace tal::talcheck
