// The verification program's cards after the mark screening and the sort of
// the search order: card n (1 .. N) is the answer card in slot n, card 0
// stands for no card (an empty line, whose converted answers are the key's).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tal::talcheck {

struct CardList {
  std::string file_name;           // as typed, printed in report headings
  std::string key_line;            // line 1 as read, not extended
  int last_column = 10;            // item count + 10
  std::vector<std::string> lines;  // card n in lines[n - 1], each line as read

  int item_count() const { return last_column - 10; }
  int card_count() const { return static_cast<int>(lines.size()); }

  // The line of card n; card 0 has an empty line.
  std::string_view line(int card) const;
  // The mark of question j (column j + 10) on card n: a blank beyond the
  // end of the line, and always a blank on card 0.
  char mark(int card, int question) const;
  // The first 9 characters of card n's line (fewer for a shorter line).
  std::string_view id_field(int card) const;
};

}  // namespace tal::talcheck
