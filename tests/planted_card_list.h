// A planted deck as the verification program takes it in: its card list.
#pragma once

#include <string>
#include <utility>

#include "talcheck/cards/card_list.h"
#include "tests/planted_deck.h"

namespace tal::testing {

// The key card's line ends at the last question's column.
inline talcheck::CardList planted_card_list(const PlantedDeck& deck, std::string file_name = "P.DOC") {
  return {.file_name = std::move(file_name),
          .key_line = deck.key_line,
          .last_column = static_cast<int>(deck.key_line.size()),
          .lines = deck.cards};
}

}  // namespace tal::testing
