/*
 * Works the reliability figures out of the deck's tally and sums and sets them in one CSV row.
 */
#include "talitems/test_summary_csv.h"

#include "common/files/csv.h"
#include "common/contest/deck.h"

namespace tal::talitems {

std::string test_summary_csv(const RankedDeck& deck) {
  const Reliability r = reliability(deck.tally, deck.sums);
  CsvTable table({"cards", "items", "mean", "sd", "kr20", "alpha", "sem"});
  // Cells match the header by position alone, so a new column goes into both lists.
  table.add_row({std::to_string(deck.card_count()), std::to_string(deck.item_count()), four_decimals(r.mean),
                 four_decimals(r.sd), four_decimals(r.kr20), four_decimals(r.alpha), four_decimals(r.sem)});
  return table.text();
}

}  // namespace tal::talitems
