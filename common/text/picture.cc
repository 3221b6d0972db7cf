#include "common/text/picture.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <variant>
#include <vector>

#include "common/text/numeric.h"

namespace tal {

namespace {

// "###.##": the positions before the point, whether there is a point, and
// the decimals after it.
struct NumberField {
  std::size_t before = 0;
  bool point = false;
  std::size_t decimals = 0;
};

// "\   \", "\\" or "!": the text left-aligned in a fixed width.
struct TextField {
  std::size_t width = 1;
};

// Literals are views of the template, which outlives the elements.
using Element = std::variant<std::string_view, NumberField, TextField>;

std::size_t count_hashes(std::string_view tmpl, std::size_t& at) {
  const std::size_t start = at;
  while (at < tmpl.size() && tmpl[at] == '#') ++at;
  return at - start;
}

NumberField read_number_field(std::string_view tmpl, std::size_t& at) {
  NumberField field;
  field.before = count_hashes(tmpl, at);
  if (at < tmpl.size() && tmpl[at] == '.') {
    field.point = true;
    ++at;
    field.decimals = count_hashes(tmpl, at);
  }
  return field;
}

bool starts_number_field(std::string_view tmpl, std::size_t at) {
  return tmpl[at] == '#' || (tmpl[at] == '.' && at + 1 < tmpl.size() && tmpl[at + 1] == '#');
}

// The width of a text field "\ ... \" starting at `at`, 0 when the backslash
// there is a literal (not followed by blanks and a closing backslash).
std::size_t text_field_width(std::string_view tmpl, std::size_t at) {
  std::size_t close = at + 1;
  while (close < tmpl.size() && tmpl[close] == ' ') ++close;
  return close < tmpl.size() && tmpl[close] == '\\' ? close - at + 1 : 0;
}

std::vector<Element> parse(std::string_view tmpl) {
  std::vector<Element> elements;
  // The literal since the last field runs from literal_start to the field.
  std::size_t literal_start = 0;
  std::size_t at = 0;
  const auto add_field = [&](std::size_t field_start, Element field) {
    if (field_start > literal_start) elements.emplace_back(tmpl.substr(literal_start, field_start - literal_start));
    elements.push_back(field);
    literal_start = at;
  };
  while (at < tmpl.size()) {
    const std::size_t start = at;
    if (starts_number_field(tmpl, at)) {
      const NumberField field = read_number_field(tmpl, at);
      add_field(start, field);
    } else if (tmpl[at] == '!') {
      ++at;
      add_field(start, TextField{1});
    } else if (const std::size_t width = tmpl[at] == '\\' ? text_field_width(tmpl, at) : 0) {
      at += width;
      add_field(start, TextField{width});
    } else {
      ++at;
    }
  }
  if (at > literal_start) elements.emplace_back(tmpl.substr(literal_start, at - literal_start));
  return elements;
}

// A number as sign and decimal digits, before the rounding to the field.
struct Digits {
  bool negative = false;
  std::string whole;
  std::string fraction;
};

// Splits "-123.45" into its parts.
Digits split(std::string_view text) {
  Digits digits;
  if (!text.empty() && text.front() == '-') {
    digits.negative = true;
    text.remove_prefix(1);
  }
  const std::size_t point = text.find('.');
  digits.whole = std::string(text.substr(0, point));
  if (point != std::string_view::npos) digits.fraction = std::string(text.substr(point + 1));
  return digits;
}

// The exact decimal expansion of a double, to enough places that the digit
// after the field's last decimal is never disturbed by the printing's own
// rounding: a double that is not an exact half lies at least about
// 10^-(17 + 2 * decimals) from one.
std::string exact_text(double value, std::size_t decimals) {
  const int places = static_cast<int>(3 * std::min<std::size_t>(decimals, 1000) + 40);
  // The integer part of a double has at most 309 digits.
  std::vector<char> buffer(static_cast<std::size_t>(places) + 320);
  const int length = std::snprintf(buffer.data(), buffer.size(), "%.*f", places, value);
  if (length < 0 || static_cast<std::size_t>(length) >= buffer.size()) return "0";
  return std::string(buffer.data(), static_cast<std::size_t>(length));
}

// Adds one unit in the last place of a digit string, "999" becoming "1000".
void increment(std::string& digits) {
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    if (*it != '9') {
      ++*it;
      return;
    }
    *it = '0';
  }
  digits.insert(digits.begin(), '1');
}

// Rounds to the given decimals, an exact half away from zero; the whole part
// comes back without leading zeros (empty for 0) and the sign is dropped
// from a value that rounds to zero.
Digits rounded(Digits digits, std::size_t decimals) {
  digits.fraction.resize(std::max(digits.fraction.size(), decimals + 1), '0');
  const bool up = digits.fraction[decimals] >= '5';
  std::string kept = digits.whole + digits.fraction.substr(0, decimals);
  if (up) increment(kept);
  digits.whole = kept.substr(0, kept.size() - decimals);
  digits.fraction = kept.substr(kept.size() - decimals);
  digits.whole.erase(0, std::min(digits.whole.find_first_not_of('0'), digits.whole.size()));
  if (kept.find_first_not_of('0') == std::string::npos) digits.negative = false;
  return digits;
}

// A value that is no number is marked like one too wide for its field, and
// right-aligned in a wider field so that the columns after it stay in place.
std::string non_finite_text(const NumberField& field, double value) {
  const std::string text = std::isnan(value) ? "%NAN" : value < 0 ? "%-INF" : "%INF";
  const std::size_t width = field.before + (field.point ? 1 : 0) + field.decimals;
  return std::string(width > text.size() ? width - text.size() : 0, ' ') + text;
}

// A whole number needs no rounding: its digits, right-aligned (or marked
// too wide), and zeros for the decimals.
std::string integer_text(const NumberField& field, long long value) {
  char digits[24];
  std::size_t length = 0;
  if (value != 0) {
    length = static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, value).ptr - digits);
  } else if (field.before > 0) {
    digits[length++] = '0';
  }
  std::string text;
  text.reserve(field.before + field.decimals + 4);
  if (length > field.before) text += '%';
  else text.append(field.before - length, ' ');
  text.append(digits, length);
  if (field.point) {
    text += '.';
    text.append(field.decimals, '0');
  }
  return text;
}

std::string number_text(const NumberField& field, double value, bool single) {
  if (!std::isfinite(value)) return non_finite_text(field, value);
  // Whole numbers (counts, codes) are the common case: their digits need no
  // long expansion and no rounding.
  const bool integral = !single && value == std::trunc(value) && std::fabs(value) < 1e15;
  if (integral) return integer_text(field, static_cast<long long>(value));
  const std::string decimal = single ? seven_digits(static_cast<float>(value)) : exact_text(value, field.decimals);
  const Digits digits = rounded(split(decimal), field.decimals);
  // The sign, then the digits before the point (a lone 0 when there are
  // none and the field has room before its point). Appended piece by piece:
  // GCC 12 at -O3 takes an insert at the front for an overlapping copy.
  std::string whole = digits.negative ? "-" : "";
  if (!digits.whole.empty()) {
    whole += digits.whole;
  } else if (field.before > 0) {
    whole += '0';
  }
  // Too wide: a percent sign, then the digits in the room they need.
  std::string text = whole.size() > field.before ? std::string("%") : std::string(field.before - whole.size(), ' ');
  text += whole;
  if (field.point) {
    text += '.';
    text += digits.fraction;
  }
  return text;
}

// A text cut to its field; the blanks that fill the field are added as a
// piece of their own (see Columns).
std::string text_in_field(const TextField& field, const std::string& text) { return text.substr(0, field.width); }

bool is_literal(const Element& element) { return std::holds_alternative<std::string_view>(element); }

// The printed line. Kept in the template's columns, a value too wide for
// its field runs past them, and the blanks that follow (literal blanks, the
// filling of a text field, the leading blanks of a number) give that room
// back, so every later column stays where the template puts it. One blank
// always stays between a printed character and the next one, so that two
// values never run together; where the blanks are too few the rest of the
// line moves right by what is still owed.
class Columns {
 public:
  // Without give_back, a value too wide moves the rest of the line right.
  explicit Columns(bool give_back) : give_back_(give_back) {}

  // A piece of the line that the template gives `width` columns.
  void add(std::string_view piece, std::size_t width) {
    if (!give_back_) {
      out_.append(piece);
      return;
    }
    const std::size_t blanks = std::min(piece.find_first_not_of(' '), piece.size());
    const bool after_mark = !out_.empty() && out_.back() != ' ';
    const std::size_t kept = after_mark && blanks > 0 ? 1 : 0;
    const std::size_t dropped = std::min(owed_, blanks - std::min(blanks, kept));
    out_.append(piece.substr(dropped));
    owed_ -= dropped;
    if (piece.size() > width) owed_ += piece.size() - width;
  }
  std::string text() && { return std::move(out_); }

 private:
  bool give_back_;
  std::string out_;
  std::size_t owed_ = 0;  // columns the line runs past the template
};

// A value of the wrong kind prints as a 0 or an empty text.
void add_field(Columns& line, const Element& element, const PictureValue& value) {
  if (const auto* number = std::get_if<NumberField>(&element)) {
    const std::string text = value.is_text() ? number_text(*number, 0.0, false)
                                             : number_text(*number, value.number(), value.single());
    line.add(text, number->before + (number->point ? 1 : 0) + number->decimals);
    return;
  }
  const auto& field = std::get<TextField>(element);
  const std::string text = text_in_field(field, value.is_text() ? value.text() : std::string());
  line.add(text, text.size());
  line.add(std::string(field.width - text.size(), ' '), field.width - text.size());
}

void add_literal(Columns& line, const Element& element) {
  const std::string_view literal = std::get<std::string_view>(element);
  line.add(literal, literal.size());
}

std::string filled(std::string_view tmpl, std::initializer_list<PictureValue> values, bool give_back) {
  const std::vector<Element> elements = parse(tmpl);
  std::string out;
  if (std::all_of(elements.begin(), elements.end(), is_literal)) {
    // Nothing to fill: the literals once, the values unused.
    for (const Element& element : elements) out += std::get<std::string_view>(element);
    return out;
  }
  Columns line(give_back);
  std::size_t at = 0;
  for (const PictureValue& value : values) {
    for (;; ++at) {
      if (at == elements.size()) at = 0;  // more values than fields: start again
      if (!is_literal(elements[at])) break;
      add_literal(line, elements[at]);
    }
    add_field(line, elements[at++], value);
  }
  for (; at < elements.size() && is_literal(elements[at]); ++at) add_literal(line, elements[at]);
  return std::move(line).text();
}

}  // namespace

std::string picture(std::string_view tmpl, std::initializer_list<PictureValue> values) {
  return filled(tmpl, values, false);
}

std::string picture_in_columns(std::string_view tmpl, std::initializer_list<PictureValue> values) {
  return filled(tmpl, values, true);
}

}  // namespace tal
