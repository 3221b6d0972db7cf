/*
 * Turns the ranking into a table in one pass, numbering the rows by the order they stand in, so
 * the ranking must arrive already sorted.
 */
#include "talcheck/unique_csv.h"

#include <string>

#include "talcheck/uniqueness_report.h"

namespace tal::talcheck {

CsvTable unique_csv(const CardList& cards, const std::vector<RankingRow>& ranking,
                    const UniquenessStatistics& statistics) {
  CsvTable table({"rank", "card", "partner", "id_card", "id_partner", "value", "probability"});
  int rank = 0;
  for (const RankingRow& row : ranking) {
    // The count rises before it is written: the first row gets 1, and equal values still get
    // different ranks.
    table.add_row({std::to_string(++rank), std::to_string(row.card), std::to_string(row.partner),
                   std::string(cards.id_field(row.card)), std::string(cards.id_field(row.partner)),
                   std::to_string(row.value), std::string(ranking_word(row, statistics))});
  }
  return table;
}

}  // namespace tal::talcheck
