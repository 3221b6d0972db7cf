// Numbers printed without a picture: the numeric value of the input text,
// and the input's first bytes taken as a long and as a single, so that every
// bit pattern (NaN and infinities included) is reached.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

#include "common/text/numeric.h"
#include "common/text/plain_number.h"
#include "fuzz/property.h"

namespace tal::fuzz {
namespace {

// The expected form is "-12 " for -12 and " 12 " for 12; zero takes the blank sign and reads " 0
// ".
void check_integer(long value) {
  const std::string s = plain_integer(value);
  require(s.size() >= 3 && s.back() == ' ', "a sign position, digits and one blank", s);
  require(s.front() == (value < 0 ? '-' : ' '), "the sign position holds a minus for a negative value", s);
  const std::string digits = s.substr(1, s.size() - 2);
  require(digits.find_first_not_of("0123456789") == std::string::npos, "only digits between", s);
  // A lone digit is let through so that zero itself passes.
  require(digits.size() == 1 || digits[0] != '0', "no leading zeros", s);
  // Below 2^53 every integer has its own double; beyond it neighbours can share one, so reading
  // back proves nothing. Converting before fabs avoids negating the lowest long, which would
  // overflow.
  if (std::fabs(static_cast<double>(value)) < 9007199254740992.0) {
    require(numeric_value(s) == static_cast<double>(value), "the printed integer reads back as itself", s);
  }
}

void check_real(float value) {
  const std::string s = plain_real(value);
  // NaN and the infinities leave here, since the digit and rounding checks below need a finite
  // value.
  if (std::isnan(value)) return require(s == " NAN ", "a NaN prints as NAN", s);
  if (std::isinf(value)) return require(s == (value < 0 ? "-INF " : " INF "), "an infinity prints as INF", s);
  require(s.size() >= 3 && s.back() == ' ', "a sign position, the number and one blank", s);
  // Negative zero is not below zero, so it must print with a blank too.
  require(s.front() == (value < 0 ? '-' : ' '), "the sign position holds a minus for a negative value", s);
  const std::string body = s.substr(1, s.size() - 2);
  // Only a leading "0." is refused: one half must print as " .5 ", while plain zero may still be "
  // 0 ".
  require(body.find(' ') == std::string::npos && body.rfind("0.", 0) != 0, "no blank inside and no 0 before the point",
          s);
  const SignificantDigits seven = seven_significant_digits(value);
  const bool exponent = body.find('E') != std::string::npos;
  // The power is the decimal place of the first digit: 1234567 has power 6 and prints without an
  // E. The test is an equality, so small fractions must not use an E either.
  require(exponent == (seven.power >= 7), "exponent form from 10 000 000 on", s);
  // Without an E, find gives npos and substr keeps the whole body, so both forms share the check
  // below.
  const std::string mantissa = body.substr(0, body.find('E'));
  if (mantissa.find('.') != std::string::npos) {
    require(mantissa.back() != '0' && mantissa.back() != '.', "no trailing zeros or point", s);
  }
  // For 1234567 the unit is 10^0, allowing an error of 0.5; for 1.5, with power 0, it is 0.000001.
  const double unit = std::pow(10.0, seven.power - 6);
  // The text read back is itself a double: allow for its last bit.
  const double back = numeric_value(s);
  const double slack = 4 * std::numeric_limits<double>::epsilon() * std::fabs(back);
  require(std::fabs(back - static_cast<double>(value)) <= 0.5 * unit + slack,
          "the printed real lies within half a unit of its seventh digit", s);
}

}  // namespace
}  // namespace tal::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tal;
  using namespace tal::fuzz;
  const std::string_view text = as_text(data, size);
  check_integer(rounded_value(text));
  check_real(single(numeric_value(text)));
  // Inputs shorter than a type leave its value at zero. The bytes are copied because data need not
  // be aligned for a long or a float.
  long raw_long = 0;
  float raw_float = 0.0f;
  if (size >= sizeof raw_long) std::memcpy(&raw_long, data, sizeof raw_long);
  if (size >= sizeof raw_float) std::memcpy(&raw_float, data, sizeof raw_float);
  check_integer(raw_long);
  check_real(raw_float);
  return 0;
}
