#include "talitems/test_summary_csv.h"

#include <vector>

#include "common/card_text.h"
#include "common/csv.h"
#include "common/picture.h"

namespace tal::talitems {

ItemResults item_results(const RankedDeck& deck) {
  ItemResults results;
  for (int item = 1; item <= deck.item_count(); ++item) results.weights.push_back(item_weight(deck.weights, item + 10));
  for (const std::string& codes : deck.cards.results) {
    std::vector<bool> right;
    for (char code : codes) right.push_back(code == '2');
    results.right.push_back(std::move(right));
  }
  return results;
}

std::string test_summary_csv(const RankedDeck& deck) {
  const std::vector<double> percents(deck.cards.score_copies.begin(), deck.cards.score_copies.end());
  const Reliability r = reliability(item_results(deck), percents);
  CsvTable table({"cards", "items", "mean", "sd", "kr20", "alpha", "sem"});
  table.add_row({std::to_string(deck.card_count()), std::to_string(deck.item_count()),
                 trimmed(picture("###.##", {deck.statistics.average})),
                 trimmed(picture("###.##", {deck.statistics.deviation})), four_decimals(r.kr20), four_decimals(r.alpha),
                 four_decimals(r.sem)});
  return table.text();
}

}  // namespace tal::talitems
