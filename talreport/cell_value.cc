/*
 * Sorts cell text by scanning its characters; from_chars does the conversion.
 */
#include "talreport/cell_value.h"

#include <cctype>
#include <charconv>

namespace tal::talreport {

namespace {

// isdigit is undefined for a negative char, hence the cast.
bool digit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

}  // namespace

bool is_number(std::string_view text) {
  if (!text.empty() && text.front() == '-') text.remove_prefix(1);
  bool digits = false;
  bool point = false;
  for (char c : text) {
    if (digit(c)) {
      digits = true;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  // A lone "-" or "." gets this far without a digit and is text.
  return digits;
}

bool has_leading_zero(std::string_view text) {
  if (!text.empty() && text.front() == '-') text.remove_prefix(1);
  return text.size() >= 2 && text[0] == '0' && digit(text[1]);
}

double number_value(std::string_view text) {
  double value = 0;
  // On a failed conversion value keeps its 0.
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

}  // namespace tal::talreport
