/*
 * Looks up cards by 1-based number; mark and id_field go through line, whose range check gives an
 * empty view for numbers outside the deck.
 */
#include "talcheck/cards/card_list.h"

#include "common/text/card_text.h"

namespace tal::talcheck {

std::string_view CardList::line(int card) const {
  if (card < 1 || card > card_count()) return {};
  return lines[static_cast<std::size_t>(card - 1)];
}

char CardList::mark(int card, int question) const { return column_char(line(card), question + 10); }

std::string_view CardList::id_field(int card) const { return line(card).substr(0, 9); }

}  // namespace tal::talcheck
