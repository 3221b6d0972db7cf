#include "talcheck/deck_listing.h"

#include "common/text/card_text.h"
#include "common/text/plain_number.h"

namespace tal::talcheck {

namespace {

constexpr std::size_t kOneLine = 60;

// The key and weight cards show how far the item count reaches: their
// trailing blanks removed, then underscores up to the last answer column.
std::string shown_text(int n, std::string_view line, int last_column) {
  if (n == 3) return std::string(line);
  std::string text(line.substr(0, line.find_last_not_of(' ') + 1));
  if (static_cast<int>(text.size()) < last_column) text.resize(static_cast<std::size_t>(last_column), '_');
  return text;
}

}  // namespace

std::vector<std::string> listing_lines(int n, std::string_view line, int last_column) {
  const std::string text = shown_text(n, line, last_column);
  const std::string head = plain_integer(n) + (n == 1 ? "  KEY OK?  " : n == 2 ? "  WEIGHT?  " : "  ");
  // The key and weight cards are shown from their column 10, the answer
  // card whole; a long text goes on under column 16 from its column 61.
  const int from = n == 3 ? 1 : 10;
  if (text.size() <= kOneLine) return {head + columns(text, from, static_cast<int>(kOneLine))};
  return {head + columns(text, from, static_cast<int>(kOneLine)), std::string(15, ' ') + text.substr(kOneLine)};
}

}  // namespace tal::talcheck
