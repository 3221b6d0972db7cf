/*
 * Formats the ranking one record at a time, so that a caller can write each row without building a
 * whole table. The field lists are made here and csv_record turns them into text.
 */
#include "talcheck/uniqueness/unique_csv.h"

#include <string>

#include "talcheck/uniqueness/uniqueness_report.h"

namespace tal::talcheck {

namespace {

// These names must stay in the order of row_fields, since only position ties a value to its
// column.
std::vector<std::string> header_fields() {
  return {"rank", "card", "partner", "id_card", "id_partner", "value", "probability"};
}

std::vector<std::string> row_fields(const CardList& cards, int rank, const RankingRow& row,
                                    const UniquenessStatistics& statistics) {
  return {std::to_string(rank), std::to_string(row.card), std::to_string(row.partner),
          std::string(cards.id_field(row.card)), std::string(cards.id_field(row.partner)),
          std::to_string(row.value), std::string(ranking_word(row, statistics))};
}

}  // namespace

std::string unique_csv_header() { return csv_record(header_fields()); }

std::string unique_csv_record(const CardList& cards, int rank, const RankingRow& row,
                              const UniquenessStatistics& statistics) {
  return csv_record(row_fields(cards, rank, row, statistics));
}

}  // namespace tal::talcheck
