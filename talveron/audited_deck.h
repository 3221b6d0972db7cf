// The deck after scoring and the test number audit: the answer cards in
// test-number order with each card's test number and score, as the ranking
// stages take them over.
#pragma once

#include <string>
#include <vector>

#include "common/contest/card_scoring.h"

namespace tal::talveron {

struct AuditedDeck {
  std::string file_name;
  std::vector<std::string> cards;  // answer lines, in test-number order
  std::vector<int> test_numbers;   // numeric value of columns 7-9, per card
  std::vector<CardScore> scores;   // per card
  float percent_factor = 0.0f;     // 100 / total item weight
  int duplicates = 0;

  int card_count() const { return static_cast<int>(cards.size()); }
};

// The test number of a card: columns 7-9 as a number, held in 16 bits.
int test_number_of(const std::string& card);

// Puts the answer cards in order by the text of columns 7-9.
void order_by_test_number(std::vector<std::string>& cards);

}  // namespace tal::talveron
