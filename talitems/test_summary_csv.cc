#include "talitems/test_summary_csv.h"

#include "common/files/csv.h"
#include "common/contest/deck.h"

namespace tal::talitems {

std::string test_summary_csv(const RankedDeck& deck) {
  const Reliability r = reliability(deck.tally, deck.sums);
  CsvTable table({"cards", "items", "mean", "sd", "kr20", "alpha", "sem"});
  table.add_row({deck.card_count(), deck.item_count(), csv_number(four_decimals(r.mean)),
                 csv_number(four_decimals(r.sd)), csv_number(four_decimals(r.kr20)),
                 csv_number(four_decimals(r.alpha)), csv_number(four_decimals(r.sem))});
  return table.text();
}

}  // namespace tal::talitems
