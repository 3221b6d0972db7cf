// How many cards carry each choice on each question: the counts of "A" to
// "E" (upper case only) and of blanks. Any other character counts nowhere.
#pragma once

#include <array>
#include <vector>

#include "talcheck/cards/card_list.h"

namespace tal::talcheck {

class MarkDistribution {
 public:
  explicit MarkDistribution(const CardList& cards);

  // Cards whose question j (1 .. item count) holds the mark; 0 for any
  // character other than A to E and blank.
  int count(int question, char mark) const;

 private:
  // Per question: A, B, C, D, E, blank. Counts are held wider than 16 bits:
  // decks of any size are analysed.
  std::vector<std::array<int, 6>> counts_;
};

}  // namespace tal::talcheck
