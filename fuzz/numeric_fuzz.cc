// The numeric value of a card field or a typed reply, its rounding, the
// whole-number replies and the seven significant digits of a single.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

#include "common/text/card_text.h"
#include "common/console/memory_console.h"
#include "common/text/numeric.h"
#include "fuzz/property.h"

namespace tal::fuzz {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Only blanks are dropped; tabs and other control characters stay, so the comparison made with
// this text speaks for blanks alone.
std::string without_blanks(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (c != ' ') out += c;
  }
  return out;
}

// Accepts any double. NaN and the infinities return first, since the distance measured below would
// be NaN for them. For 2.5 a result of 2 passes: the distance is 0.5 and 2 is even. A result of 3
// lies as near but fails on the remainder 1.
void check_rounding(double value) {
  const double r = round_half_even(value);
  if (std::isnan(value)) return require(std::isnan(r), "a NaN rounds to a NaN");
  if (std::isinf(value)) return require(r == value, "an infinity rounds to itself");
  require(r == std::trunc(r), "the rounded value is a whole number");
  const double off = std::fabs(r - value);
  require(off <= 0.5, "rounding moves a value by at most a half");
  if (off == 0.5) require(std::fmod(r, 2.0) == 0.0, "an exact half rounds to the even neighbour");
}

void check_value_of_text(std::string_view text) {
  const double value = numeric_value(text);
  require(!std::isnan(value), "the value of a text is never NaN", text);
  require(numeric_value(without_blanks(text)) == value, "blanks anywhere leave the value unchanged",
          text);
  // The minus is tried only where a digit or point comes first, since a text with its own sign
  // would get two. With "  5" the text read is "-  5", which also relies on blanks being skipped.
  const std::size_t first = text.find_first_not_of(' ');
  if (first != std::string_view::npos && (is_digit(text[first]) || text[first] == '.')) {
    require(numeric_value("-" + std::string(text)) == -value, "a leading minus negates the value",
            text);
  }
  check_rounding(value);
  const long rounded = rounded_value(text);
  const double nearest = round_half_even(value);
  // 9e18 lies just below 2^63, the limit of a 64-bit long, so the cast is defined. Past it, and
  // for an infinity, only the sign of the clamped value is compared.
  if (std::fabs(nearest) < 9e18) {
    require(rounded == static_cast<long>(nearest), "the rounded value of a text is its nearest integer",
            text);
  } else {
    require((rounded > 0) == (nearest > 0), "a huge value is clamped on its own side", text);
  }
}

void check_whole_number(std::string_view text) {
  // A refused text passes without a check here, because arbitrary bytes need not form a number.
  if (const auto number = whole_number(text)) {
    require(*number == rounded_value(text), "an accepted reply holds its rounded value", text);
    require(!whole_number(std::string(text) + "X"), "a reply with a letter after the number is refused",
            text);
  }
  // Replies the operator types as the prompt expects.
  std::int16_t n = 0;
  // The first two bytes give any 16-bit count, negative ones included; a shorter input leaves 0.
  // For -5 the replies are "-5", " -5 " and "-5.0".
  if (text.size() >= sizeof n) std::memcpy(&n, text.data(), sizeof n);
  for (const std::string& reply : {std::to_string(n), " " + std::to_string(n) + " ", std::to_string(n) + ".0"}) {
    require(numeric_value(reply) == n, "the decimal text of a count gives the count", reply);
    const auto read = whole_number(reply);
    require(read && *read == n, "the decimal text of a count is accepted as that count", reply);
  }
}

// The prompt refuses a reply that is not a whole number and asks again.
void check_number_prompt(std::string_view text) {
  // Two replies are queued, the text and then "7". One left over means that the text was accepted,
  // none that the prompt asked again.
  MemoryConsole console({std::string(text), "7"});
  const std::int16_t number = console.prompt_number("How many");
  if (console.replies_left() == 1) {
    std::string shown;
    for (const char c : text) {
      // Control characters are left out before the values are compared. The cast keeps bytes from
      // 128 up, which would be negative, and so dropped, where char is signed.
      if (static_cast<unsigned char>(c) >= 32) shown += c;
    }
    require(number == rounded_value(shown), "an accepted reply gives its rounded value", text);
  } else {
    require(number == 7, "the reply after a refused one is read", text);
    require(console.transcript().find("Please enter a whole number.") != std::string::npos,
            "a refused reply is told", text);
  }
}

void check_seven_digits(std::string_view text) {
  float value = 0.0f;
  if (text.size() >= sizeof value) std::memcpy(&value, text.data(), sizeof value);
  // Called before the test for finite values, so that NaN and the infinities pass through the
  // conversion too, though nothing is required of their text.
  const std::string decimal = seven_digits(value);
  if (!std::isfinite(value)) return;
  const SignificantDigits seven = seven_significant_digits(value);
  require(seven.digits.size() == 7 && seven.digits.find_first_not_of("0123456789") == std::string::npos,
          "seven significant digits are seven digits", decimal);
  require(value == 0.0f || seven.digits[0] != '0', "the first significant digit is not 0", decimal);
  const double back = numeric_value(decimal);
  // The unit is the place value of the seventh digit: for 123.4567 the power is 2 and the unit
  // 0.0001, so the text may be off by 0.00005.
  const double unit = std::pow(10.0, seven.power - 6);
  // The decimal read back is itself a double: allow for its last bit.
  const double slack = 4 * std::numeric_limits<double>::epsilon() * std::fabs(back);
  require(std::fabs(back - static_cast<double>(value)) <= 0.5 * unit + slack,
          "seven digits lie within half a unit of the seventh digit", decimal);
  // Without a point the closing zeros carry value, as in 1200, so only a text with a point is held
  // to this.
  if (decimal.find('.') != std::string::npos) {
    require(decimal.back() != '0' && decimal.back() != '.', "no trailing zeros or point", decimal);
  }
  // Eight raw bytes reach doubles that no text gives, such as NaN; a shorter input checks 0.
  double raw = 0.0;
  if (text.size() >= sizeof raw) std::memcpy(&raw, text.data(), sizeof raw);
  check_rounding(raw);
}

void check_upper_case(std::string_view text) {
  const std::string upper = upper_case(text);
  require(upper.size() == text.size(), "upper-casing keeps the length");
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // The expected letter is worked out by ASCII range and not by locale, so bytes above 127 must
    // come back unchanged.
    const char expected = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    require(upper[i] == expected, "only the letters a-z change", text);
  }
}

}  // namespace
}  // namespace tal::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tal::fuzz;
  // The same bytes serve as text and as raw numbers, so one input drives all five checks. They
  // share no state and could run in any order.
  const std::string_view text = as_text(data, size);
  check_value_of_text(text);
  check_whole_number(text);
  check_number_prompt(text);
  check_seven_digits(text);
  check_upper_case(text);
  return 0;
}
