#include "common/text/plain_number.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

#include "common/text/numeric.h"

namespace tal {

namespace {

// Numbers of 10 000 000 and above in exponent form, 7 significant digits
// with trailing zeros dropped: "1.234568E+07", "1E+10".
std::string exponent_form(float magnitude) {
  const SignificantDigits seven = seven_significant_digits(magnitude);
  std::string mantissa = seven.digits.substr(0, 1) + "." + seven.digits.substr(1);
  while (mantissa.back() == '0') mantissa.pop_back();
  // For 1e10 the mantissa "1.000000" loses its zeros, then the bare point, leaving "1".
  if (mantissa.back() == '.') mantissa.pop_back();
  char exponent[8];
  std::snprintf(exponent, sizeof exponent, "E%+03d", seven.power);
  return mantissa + exponent;
}

}  // namespace

void append_plain_integer(std::string& line, long value) {
  // A long has at most 19 digits and a sign.
  char digits[24];
  const char* const end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  // to_chars writes a minus but never a plus, so values from 0 up need the blank.
  if (value >= 0) line += ' ';
  line.append(digits, static_cast<std::size_t>(end - digits));
  line += ' ';
}

std::string plain_integer(long value) {
  std::string text;
  append_plain_integer(text, value);
  return text;
}

std::string printf_number(const char* conversion, double value) {
  const int length = std::snprintf(nullptr, 0, conversion, value);
  if (length < 0) return {};
  std::string text(static_cast<std::size_t>(length), '\0');
  std::snprintf(text.data(), text.size() + 1, conversion, value);
  if (text.empty() || text.front() != '-') return text;
  // Only the digits before an exponent count: "-0e+00" is a zero too.
  const std::string_view mantissa = std::string_view(text).substr(1, text.find_first_of("eE") - 1);
  const bool zero =
      mantissa.find('0') != std::string_view::npos && mantissa.find_first_not_of("0.") == std::string_view::npos;
  return zero ? text.substr(1) : text;
}

std::string plain_real(float value) {
  if (std::isnan(value)) return " NAN ";
  if (std::isinf(value)) return value < 0 ? "-INF " : " INF ";
  std::string digits = seven_digits(value);
  const bool negative = digits.front() == '-';
  if (negative) digits.erase(0, 1);
  const std::size_t whole_length = digits.find('.');
  // Counts the digits before the point once the sign is off: 9999999 has 7 and stays plain,
  // 12345678 gives 8.
  if ((whole_length == std::string::npos ? digits.size() : whole_length) > 7) {
    digits = exponent_form(std::fabs(value));
  } else if (digits.size() > 1 && digits.front() == '0') {
    digits.erase(0, 1);  // ".5", not "0.5"
  }
  return (negative ? "-" : " ") + digits + " ";
}

}  // namespace tal
