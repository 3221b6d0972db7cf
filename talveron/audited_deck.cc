/*
 * Reads a card's test number and sorts cards by the same columns.
 */
#include "talveron/audited_deck.h"

#include <algorithm>

#include "common/text/card_text.h"
#include "common/contest/deck.h"
#include "common/text/numeric.h"

namespace tal::talveron {

int test_number_of(const std::string& card) {
  // A field such as 9D4 reads as 90000 and is held at 32767.
  return static_cast<int>(std::clamp(rounded_value(columns(card, 7, 9)), -32768L, 32767L));
}

// The order is that of the text, so 1D3 comes after 002.
void order_by_test_number(std::vector<std::string>& cards) { order_by_columns(cards, 7, 9); }

}  // namespace tal::talveron
