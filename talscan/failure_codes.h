// The card reader's failure codes on a raw deck line: a "Y" in an ID
// column (1-9), an "F" in an answer column (11 on), where the correction
// program will stop for the operator.
#pragma once

#include <string_view>

#include "common/text/card_text.h"

namespace tal::talscan {

// Whether card column `column` (from 1) of the line holds its failure code.
inline bool is_failure_code(std::string_view card, int column) {
  const char c = column_char(card, column);
  return column <= 9 ? c == 'Y' : column >= 11 && c == 'F';
}

// The failure codes on one line.
inline int flagged_positions(std::string_view card) {
  int flagged = 0;
  for (int column = 1; column <= static_cast<int>(card.size()); ++column) flagged += is_failure_code(card, column) ? 1 : 0;
  return flagged;
}

}  // namespace tal::talscan
