// The converted answer strings: each card's marks with right marks kept in
// upper case, wrong marks shifted to lower case and blanks shown as "-",
// after the card number. They are what the bar graph collates and what the
// paired reports print. Any mark that would not be a printable character
// (codes 32 to 126), such as a wrong lower-case mark moved 32 places up,
// shows as "?".
#pragma once

#include <string>
#include <vector>

#include "talcheck/cards/card_list.h"

namespace tal::talcheck {

// Slot 0: "KEY " and the key line's answers, as far as the key line reaches.
// Slot n: the card number right-aligned in three characters, a blank, then
// one character per question, so question j stands at position j + 4.
std::vector<std::string> converted_answers(const CardList& cards);

// Slot 0 alone: the key's string.
std::string converted_key(const CardList& cards);

// One card's converted string (n >= 1).
std::string converted_answer(const CardList& cards, int card);

}  // namespace tal::talcheck
