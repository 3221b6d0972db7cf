#include "talcheck/converted_answers.h"

#include <cstdio>

#include "common/card_text.h"

namespace tal::talcheck {

namespace {

// A wrong mark moves 32 codes up (A B C D E become a b c d e). A character
// that cannot move that far within 8 bits is shown as "?" rather than
// wrapping round into a control character.
char wrong_mark(char mark) {
  const int code = static_cast<unsigned char>(mark);
  return code + 32 <= 255 ? static_cast<char>(code + 32) : '?';
}

}  // namespace

std::string converted_answer(const CardList& cards, int card) {
  char number[16];
  std::snprintf(number, sizeof number, "%3d ", card);
  std::string text = number;
  for (int j = 1; j <= cards.item_count(); ++j) {
    const char mark = cards.mark(card, j);
    if (mark == ' ') text += '-';
    else if (mark == column_char(cards.key_line, j + 10)) text += mark;
    else text += wrong_mark(mark);
  }
  return text;
}

std::string converted_key(const CardList& cards) { return "KEY " + columns(cards.key_line, 11, cards.last_column); }

std::vector<std::string> converted_answers(const CardList& cards) {
  std::vector<std::string> converted;
  converted.reserve(static_cast<std::size_t>(cards.card_count()) + 1);
  converted.push_back(converted_key(cards));
  for (int n = 1; n <= cards.card_count(); ++n) converted.push_back(converted_answer(cards, n));
  return converted;
}

}  // namespace tal::talcheck
