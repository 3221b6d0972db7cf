#include "talcheck/uniqueness/unique_csv.h"

#include <string>

#include "talcheck/uniqueness/uniqueness_report.h"

namespace tal::talcheck {

namespace {

std::vector<CsvValue> header_fields() {
  return {"rank", "card", "partner", "id_card", "id_partner", "value", "probability"};
}

std::vector<CsvValue> row_fields(const CardList& cards, int rank, const RankingRow& row,
                                 const UniquenessStatistics& statistics) {
  return {rank,
          row.card,
          row.partner,
          csv_text(std::string(cards.id_field(row.card))),
          csv_text(std::string(cards.id_field(row.partner))),
          row.value,
          csv_text(std::string(ranking_word(row, statistics)))};
}

}  // namespace

std::string unique_csv_header() { return csv_record(header_fields()); }

std::string unique_csv_record(const CardList& cards, int rank, const RankingRow& row,
                              const UniquenessStatistics& statistics) {
  return csv_record(row_fields(cards, rank, row, statistics));
}

}  // namespace tal::talcheck
