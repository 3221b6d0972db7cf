/*
 * Reads a card's test number from columns 7-9 and sorts cards by that field.
 */
#include "talveron/scored_deck.h"

#include <algorithm>

#include "common/card_text.h"
#include "common/numeric.h"
#include "common/ordering_sort.h"

namespace tal::talveron {

int test_number_of(const std::string& card) {
  return static_cast<int>(std::clamp(rounded_value(columns(card, 7, 9)), -32768L, 32767L));
}

void order_by_test_number(std::vector<std::string>& cards) {
  // Fields are compared as text, not as numbers; the callbacks receive positions counted from 1.
  ordering_sort(
      static_cast<int>(cards.size()),
      [&](int a, int b) { return columns(cards[a - 1], 7, 9) > columns(cards[b - 1], 7, 9); },
      [&](int a, int b) { std::swap(cards[a - 1], cards[b - 1]); });
}

}  // namespace tal::talveron
