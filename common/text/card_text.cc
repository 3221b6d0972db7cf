/*
 * Cuts, pads, trims and upper-cases fixed-column text, with the space as the only blank.
 */
#include "common/text/card_text.h"

namespace tal {

std::string columns(std::string_view text, int first, int last) {
  if (first < 1) first = 1;
  // Must precede substr(), which throws when its start is past the end. An overlong range is
  // clipped: columns 4 to 9 of "ABCDE" give "DE".
  if (last < first || static_cast<std::size_t>(first) > text.size()) return {};
  const std::size_t length = static_cast<std::size_t>(last - first + 1);
  return std::string(text.substr(first - 1, length));
}

std::string padded(std::string text, int length) {
  // A negative length would become a huge size in the cast.
  if (length > 0 && text.size() < static_cast<std::size_t>(length)) text.resize(length, ' ');
  return text;
}

std::string trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

std::string upper_case(std::string_view text) {
  std::string result(text);
  for (char& c : result) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return result;
}

}  // namespace tal
