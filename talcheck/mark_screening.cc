/*
 * Drops the cards with too few marks from the list passed in, reading question j from column j +
 * 10 of a card's line.
 */
#include "talcheck/mark_screening.h"

#include "common/text/card_text.h"

namespace tal::talcheck {

bool has_five_marks(std::string_view line, int items) {
  int marks = 0;
  for (int j = 1; j <= items && marks < 5; ++j) marks += column_char(line, j + 10) != ' ' ? 1 : 0;
  return marks >= 5;
}

std::vector<std::string> screened_cards(std::vector<std::string> lines, int items) {
  std::erase_if(lines, [items](const std::string& line) { return !has_five_marks(line, items); });
  return lines;
}

}  // namespace tal::talcheck
