#include "talfixup/failure_flags.h"

#include <algorithm>

namespace tal::talfixup {

namespace {

constexpr int kIdColumns = 9;
constexpr int kSeparatorColumn = 10;

// The character at a card column the line reaches.
char at(std::string_view line, int column) { return line[static_cast<std::size_t>(column - 1)]; }

// The last of the columns 1..last_column that the line reaches.
int reached(std::string_view line, int last_column) {
  return static_cast<int>(std::min<std::size_t>(line.size(), static_cast<std::size_t>(std::max(last_column, 0))));
}

}  // namespace

std::vector<int> id_flags(std::string_view line) {
  std::vector<int> flagged;
  for (int column = 1; column <= reached(line, kIdColumns); ++column) {
    const char c = at(line, column);
    if (c == 'Y' || c == ' ') flagged.push_back(column);
  }
  return flagged;
}

bool separator_marked(std::string_view line) {
  return line.size() < static_cast<std::size_t>(kSeparatorColumn) || at(line, kSeparatorColumn) != ' ';
}

std::vector<int> answer_flags(std::string_view line, int last_item, SearchMode mode) {
  std::vector<int> flagged;
  const int last_column = reached(line, kSeparatorColumn + last_item);
  for (int item = 1; item + kSeparatorColumn <= last_column; ++item) {
    const char c = at(line, item + kSeparatorColumn);
    if (c == 'F' || (c == ' ' && mode == SearchMode::kBlanksAndFs)) flagged.push_back(item);
  }
  return flagged;
}

}  // namespace tal::talfixup
