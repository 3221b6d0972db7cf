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
  // A tiny probability is written with an exponent, as "1.32e-49": the
  // exponent's letter is lower case and its sign always written, which no
  // code or ID of a deck takes by chance.
  const std::size_t e = text.find('e');
  if (e != std::string_view::npos) {
    const std::string_view power = text.substr(e + 1);
    if (power.size() < 2 || (power[0] != '-' && power[0] != '+')) return false;
    for (char c : power.substr(1)) {
      if (!digit(c)) return false;
    }
    text = text.substr(0, e);
  }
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
