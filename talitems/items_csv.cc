#include "talitems/items_csv.h"

#include <vector>

#include "common/text/card_text.h"
#include "common/files/csv.h"
#include "common/text/picture.h"
#include "talitems/item_analysis.h"
#include "talitems/item_review.h"
#include "talitems/reliability.h"

namespace tal::talitems {

namespace {

// In option order, the blank at 0 and a to e at 1 to 5, so that the names line up with row()'s
// loops over option numbers.
constexpr const char* kOptionNames[kOptions] = {"blank", "a", "b", "c", "d", "e"};

std::vector<std::string> header() {
  std::vector<std::string> names = {"item", "key", "weight"};
  for (const char* option : kOptionNames) names.emplace_back(option);
  for (const char* option : kOptionNames) {
    names.push_back(std::string(option) + "_high");
    names.push_back(std::string(option) + "_low");
  }
  for (const char* name :
       {"know", "ease", "know_x_ease", "item_weight_percent", "item_score", "p_sign", "p", "chi_square", "phi", "r",
        "rest_r", "alpha_if_deleted", "upper_lower_d", "flags"}) {
    names.emplace_back(name);
  }
  return names;
}

// A value through the table's field for it, without the blanks.
CsvValue printed(const char* field, PictureValue value) {
  return csv_number(trimmed(picture(field, {std::move(value)})));
}

CsvValue decimals(std::optional<double> value) { return csv_number(four_decimals(value)); }

std::vector<CsvValue> row(const ItemStatistics& s, const ItemReview& review, const RankedDeck& deck) {
  const MarkDistribution& m = s.marks;
  // The key as the key card holds it, which may be any character.
  std::vector<CsvValue> fields = {s.item, csv_text(trimmed(std::string(1, column_char(deck.key_line, s.item + 10)))),
                                  s.weight};
  for (int option = 0; option < kOptions; ++option) fields.emplace_back(m.total(option));
  for (int option = 0; option < kOptions; ++option) {
    fields.emplace_back(m.high[option]);
    fields.emplace_back(m.low[option]);
  }
  if (s.weight == 0) {
    fields.resize(header().size(), csv_number(""));
    return fields;
  }
  const std::vector<CsvValue> statistics = {
      printed("###", percent(s.difficulty.know)),
      printed("###", percent(s.difficulty.ease)),
      printed("###", percent(s.difficulty.know_ease)),
      printed("##.#", weight_percent(s.weight, deck.weights.total)),
      printed("###", s.item_score),
      s.chi.sign == -1 ? "-" : "",
      printed(".##", s.p),
      decimals(s.chi.chi_square),
      decimals(s.chi.phi),
      decimals(s.r),
      decimals(review.rest_r),
      decimals(review.alpha_if_deleted),
      decimals(review.upper_lower_d),
      csv_text(flag_codes(review)),
  };
  fields.insert(fields.end(), statistics.begin(), statistics.end());
  return fields;
}

}  // namespace

std::string items_csv(const RankedDeck& deck, const TestReview& review) {
  CsvTable table(header());
  const std::vector<ItemStatistics> statistics = analyse_items(deck);
  for (int item = 1; item <= deck.item_count(); ++item) {
    // Items count from 1, the two lists from 0.
    const auto at = static_cast<std::size_t>(item - 1);
    table.add_row(row(statistics[at], review.items.at(at), deck));
  }
  return table.text();
}

}  // namespace tal::talitems
