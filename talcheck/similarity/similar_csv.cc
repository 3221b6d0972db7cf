#include "talcheck/similarity/similar_csv.h"

#include <string>

#include "common/text/picture.h"

namespace tal::talcheck {

namespace {

// A percentage as the report's "###" field shows it, without the blanks:
// the same rounding, in a field wide enough never to overflow.
CsvValue whole_percent(float value) {
  const std::string text = picture("#####", {value});
  return csv_number(text.substr(text.find_first_not_of(' ')));
}

std::vector<CsvValue> header_fields() {
  return {"id_a",    "id_b",    "card_a", "card_b", "marks_differing", "both_blank", "same_mark",
          "total_a", "total_b", "gross",  "net",    "gross_limit",     "net_limit",  "minimum_answers"};
}

std::vector<CsvValue> pair_fields(const CardList& cards, const SimilarPair& pair, const SimilarityLimits& limits) {
  const PairCounts& c = pair.counts;
  return {csv_text(std::string(cards.id_field(pair.card_a))),
          csv_text(std::string(cards.id_field(pair.card_b))),
          pair.card_a,
          pair.card_b,
          c.marks_differing(),
          c.both_blank,
          c.same,
          c.marks_on_a(),
          c.marks_on_b(),
          whole_percent(gross_percentage(c, cards.item_count())),
          whole_percent(net_percentage(c)),
          limits.gross,
          limits.net,
          limits.minimum_answers};
}

}  // namespace

std::string similar_csv_header() { return csv_record(header_fields()); }

std::string similar_csv_record(const CardList& cards, const SimilarPair& pair, const SimilarityLimits& limits) {
  return csv_record(pair_fields(cards, pair, limits));
}

}  // namespace tal::talcheck
