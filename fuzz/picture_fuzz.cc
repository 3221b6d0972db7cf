// Picture templates: a template of any characters and up to four values.
// Input: the template on the first line, then one value a line:
//   "I text" an int, "L text" a long, "F text" a single, "D text" a double
//   (each the numeric value of the text; "NAN" gives a NaN), anything else
//   a text value.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "common/text/numeric.h"
#include "common/text/picture.h"
#include "common/files/text_file.h"
#include "fuzz/property.h"

namespace tal::fuzz {
namespace {

// A number needs its letter and a blank, so "I" or "I5" is a text. An unknown letter before a
// blank, as in "X 5", keeps the whole line as text, letter included.
PictureValue value_of_line(const std::string& line) {
  if (line.size() < 2 || line[1] != ' ') return PictureValue(line);
  const std::string_view text = std::string_view(line).substr(2);
  // NaN needs a word of its own because numeric_value never returns one for a text.
  const bool nan = text == "NAN";
  const double number = nan ? std::numeric_limits<double>::quiet_NaN() : numeric_value(text);
  const long whole = rounded_value(text);
  switch (line[0]) {
    case 'I':
      // A long can exceed an int, so it is clamped before the cast: "I 3000000000" gives
      // 2147483647 where int has 32 bits.
      return PictureValue(static_cast<int>(std::clamp<long>(whole, std::numeric_limits<int>::min(),
                                                              std::numeric_limits<int>::max())));
    case 'L':
      return PictureValue(whole);
    case 'F':
      return PictureValue(single(number));
    case 'D':
      return PictureValue(number);
    default:
      return PictureValue(line);
  }
}

// The length of a braced list is fixed where it is written, hence one call per count. The last
// case reads four values, so the vector must not hold more than the caller's limit of four.
std::string format(std::string_view tmpl, const std::vector<PictureValue>& v) {
  switch (v.size()) {
    case 0:
      return picture(tmpl, {});
    case 1:
      return picture(tmpl, {v[0]});
    case 2:
      return picture(tmpl, {v[0], v[1]});
    case 3:
      return picture(tmpl, {v[0], v[1], v[2]});
    default:
      return picture(tmpl, {v[0], v[1], v[2], v[3]});
  }
}

// Every field holds at least one of these characters.
std::size_t field_characters(std::string_view tmpl) {
  // This is an upper bound and not the number of fields: "##.##" counts 4 though it is a single
  // field.
  std::size_t count = 0;
  for (const char c : tmpl) count += c == '#' || c == '!' || c == '\\';
  return count;
}

// The width counts the point as well as the digit places: "##.##" has width 5 and 2 decimals.
struct LoneNumberField {
  bool is = false;
  std::size_t width = 0;
  std::size_t decimals = 0;
};

// Accepts a template made of # signs with at most one point, since a second point would fall in
// the part after the first and fail there. ".##" and "#." qualify; "." alone has no # and does
// not.
LoneNumberField lone_number_field(std::string_view tmpl) {
  const std::size_t point = tmpl.find('.');
  const std::string_view before = tmpl.substr(0, point);
  const std::string_view after = point == std::string_view::npos ? "" : tmpl.substr(point + 1);
  const auto hashes = [](std::string_view s) { return s.find_first_not_of('#') == std::string_view::npos; };
  LoneNumberField field;
  field.is = tmpl.find('#') != std::string_view::npos && hashes(before) && hashes(after);
  field.width = tmpl.size();
  field.decimals = after.size();
  return field;
}

// Either "!", one character wide, or two backslashes with only blanks between them. The
// backslashes count in the width, so a pair with two blanks inside is 4 wide.
bool is_text_field(std::string_view tmpl) {
  return tmpl == "!" || (tmpl.size() >= 2 && tmpl.front() == '\\' && tmpl.back() == '\\' &&
                         tmpl.substr(1, tmpl.size() - 2).find_first_not_of(' ') == std::string_view::npos);
}

// The value a numeric field rounds: a single is first taken to 7 digits.
double field_value(const PictureValue& value) {
  // Widened to a double, the single 0.1 is about 0.1000000015; going through its seven digits
  // gives back 0.1, the value the output is measured against.
  return value.single() ? numeric_value(seven_digits(static_cast<float>(value.number()))) : value.number();
}

// Expects a lone number field and a value that is not a text. The output is checked for its shape
// first, then read back as a number and compared with the value.
void check_number_field(const LoneNumberField& field, const PictureValue& value, const std::string& out) {
  const double v = field_value(value);
  if (!std::isfinite(value.number())) {
    require(out.find(std::isnan(value.number()) ? "NAN" : "INF") != std::string::npos,
            "a value that is not finite says so", out);
    require(out.size() >= field.width, "a value that is not finite keeps the field's width", out);
    return;
  }
  // A leading % marks a number too wide for its field, such as 123 in "##". Its width is then not
  // checked, and the mark is skipped before the number is read back.
  const bool overflow = !out.empty() && out[0] == '%';
  if (!overflow) {
    require(out.size() == field.width, "a value that fits fills the field's width exactly", out);
    const std::size_t first = out.find_first_not_of(' ');
    require(first != std::string::npos && out.find_first_not_of("-0123456789.", first) == std::string::npos,
            "blanks, then the sign, digits and point", out);
  }
  // Past 300 decimals the power of ten nears the smallest double, and past 1e300 the value nears
  // the largest, so the arithmetic below would no longer be dependable.
  if (field.decimals > 300 || std::fabs(v) > 1e300) return;
  const double printed = numeric_value(std::string_view(out).substr(overflow ? 1 : 0));
  const double half_unit = 0.5 * std::pow(10.0, -static_cast<double>(field.decimals));
  // The slack grows with the value because neighbouring doubles near 1e20 lie 16384 apart, far
  // more than half a unit of the last decimal.
  const double slack = 4 * std::numeric_limits<double>::epsilon() * std::max(std::fabs(v), std::fabs(printed));
  require(std::fabs(printed - v) <= half_unit * (1 + 1e-12) + slack,
          "the printed value is the value rounded to the field's decimals", out);
  // Tested only without decimals, where a half is exact in binary. 2.5 must print as 3 and -2.5 as
  // -3, unlike round_half_even, which takes 2.5 to 2.
  if (field.decimals == 0 && std::fabs(v - std::trunc(v)) == 0.5) {
    require(std::fabs(printed) == std::fabs(std::trunc(v)) + 1, "an exact half rounds away from zero", out);
  }
}

void check_text_field(std::string_view tmpl, const PictureValue& value, const std::string& out) {
  // A number in a text field is expected to print as blanks. In a field 3 wide "ABCDE" gives
  // "ABC", and "A" is followed by two blanks.
  std::string expected = value.is_text() ? value.text().substr(0, tmpl.size()) : std::string();
  expected.resize(tmpl.size(), ' ');
  require(out == expected, "a text field holds the text cut or filled to its width", out);
}

}  // namespace
}  // namespace tal::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tal;
  using namespace tal::fuzz;
  const std::vector<std::string> lines = split_lines(as_text(data, size));
  if (lines.empty()) return 0;
  const std::string& tmpl = lines[0];
  std::vector<PictureValue> values;
  // Lines after the fourth value are ignored, which keeps the vector within what format can pass
  // on.
  for (std::size_t i = 1; i < lines.size() && values.size() < 4; ++i) values.push_back(value_of_line(lines[i]));
  const std::string out = format(tmpl, values);

  const std::size_t fields_at_most = field_characters(tmpl);
  if (fields_at_most == 0) require(out == tmpl, "a template without fields prints as it stands", out);
  // The count is never below the number of fields, so this many values fill them all. With fewer
  // values nothing is required of the length.
  if (fields_at_most <= values.size()) {
    require(out.size() >= tmpl.size(), "a filled template is at least as wide as the template", out);
  }
  if (values.size() == 1) {
    // A text value given to a number field matches neither branch, so only the general checks
    // above apply to it.
    if (const LoneNumberField field = lone_number_field(tmpl); field.is && !values[0].is_text()) {
      check_number_field(field, values[0], out);
    } else if (is_text_field(tmpl)) {
      check_text_field(tmpl, values[0], out);
    }
  }
  return 0;
}
