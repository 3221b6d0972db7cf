#include "talcheck/bar_graph/converted_answers.h"

#include <cstdio>

#include "common/text/card_text.h"

namespace tal::talcheck {

namespace {

// Every converted mark is a printable character (codes 32 to 126), since
// BARGRAPH.FIL and the paired reports are opened in editors and printed: a
// mark whose code would fall outside that range shows as "?". Without that
// a wrong lower-case mark, moved 32 places up, would reach the file as a
// byte above 126 (0x85 ends a line in many editors).
char printable(int code) { return code >= 32 && code <= 126 ? static_cast<char>(code) : '?'; }

// A wrong mark moves 32 codes up: A B C D E become a b c d e.
char wrong_mark(char mark) { return printable(static_cast<unsigned char>(mark) + 32); }

char right_mark(char mark) { return printable(static_cast<unsigned char>(mark)); }

}  // namespace

std::string converted_answer(const CardList& cards, int card) {
  char number[16];
  std::snprintf(number, sizeof number, "%3d ", card);
  std::string text = number;
  for (int j = 1; j <= cards.item_count(); ++j) {
    const char mark = cards.mark(card, j);
    if (mark == ' ') text += '-';
    else if (mark == column_char(cards.key_line, j + 10)) text += right_mark(mark);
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
