#include "talcheck/bar_graph/converted_answers.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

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

// Questions 1 .. count of a card image (columns 11 on), as far as the
// image goes.
std::string_view answer_run(std::string_view line, std::size_t count) {
  return line.size() > 10 ? line.substr(10, count) : std::string_view();
}

}  // namespace

std::string converted_answer(const CardList& cards, int card) {
  const std::size_t questions = static_cast<std::size_t>(std::max(cards.item_count(), 0));
  const std::string_view answers = answer_run(cards.line(card), questions);
  const std::string_view key = answer_run(cards.key_line, questions);
  char number[16];
  std::snprintf(number, sizeof number, "%3d ", card);
  std::string text = number;
  const std::size_t start = text.size();
  // The card's whole run of marks at once, blanks beyond its end, then
  // converted in place against the key's run.
  text += answers;
  text.resize(start + questions, ' ');
  for (std::size_t j = 0; j < questions; ++j) {
    char& mark = text[start + j];
    if (mark == ' ') mark = '-';
    else if (mark == (j < key.size() ? key[j] : ' ')) mark = right_mark(mark);
    else mark = wrong_mark(mark);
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
