#include "talitems/test_summary_csv.h"

#include "common/files/csv.h"
#include "common/contest/deck.h"

namespace tal::talitems {

ItemResults item_results(const RankedDeck& deck) {
  ItemResults results{.results = deck.cards.results, .weights = {}};
  for (int item = 1; item <= deck.item_count(); ++item) results.weights.push_back(item_weight(deck.weights, item + 10));
  return results;
}

std::string test_summary_csv(const RankedDeck& deck) {
  const Reliability r = reliability(item_results(deck));
  CsvTable table({"cards", "items", "mean", "sd", "kr20", "alpha", "sem"});
  table.add_row({std::to_string(deck.card_count()), std::to_string(deck.item_count()), four_decimals(r.mean),
                 four_decimals(r.sd), four_decimals(r.kr20), four_decimals(r.alpha), four_decimals(r.sem)});
  return table.text();
}

}  // namespace tal::talitems
