#include "common/text/numeric.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>

namespace tal {

namespace {

// The parts of a number as the scan of a text finds them.
struct ScannedNumber {
  bool negative = false;
  std::string digits;         // every mantissa digit, leading zeros included
  long long exponent = 0;     // power of ten that applies to the last digit
  bool complete = false;      // the text holds this number and nothing else
};

// Exponents are held within this bound while they are read, so that a card
// field of many exponent digits cannot overflow; any value this far out is
// an infinity or a zero anyway.
constexpr long long kExponentBound = 100000;

class NumberScanner {
 public:
  explicit NumberScanner(std::string_view text) : text_(text) {}

  ScannedNumber scan() {
    ScannedNumber number;
    if (peek() == '+' || peek() == '-') number.negative = take() == '-';
    const long long fraction_digits = read_mantissa(number.digits);
    long long exponent = 0;
    bool exponent_complete = true;
    if (!number.digits.empty() && is_exponent_letter(peek())) {
      take();
      exponent_complete = read_exponent(exponent);
    }
    number.exponent = exponent - fraction_digits;
    number.complete = !number.digits.empty() && exponent_complete && at_end();
    return number;
  }

 private:
  static bool is_digit(char c) { return c >= '0' && c <= '9'; }
  static bool is_exponent_letter(char c) { return c == 'E' || c == 'e' || c == 'D' || c == 'd'; }

  // The next character that is not a blank, '\0' at the text's end.
  char peek() {
    while (at_ < text_.size() && text_[at_] == ' ') ++at_;
    return at_ < text_.size() ? text_[at_] : '\0';
  }
  char take() { return text_[at_++]; }
  // Only blanks are left; a NUL byte in the text is a character like any other.
  bool at_end() {
    peek();
    return at_ == text_.size();
  }

  // Digits with at most one point; returns the number of digits after it.
  long long read_mantissa(std::string& digits) {
    bool point = false;
    long long after_point = 0;
    for (char c = peek(); is_digit(c) || (c == '.' && !point); c = peek()) {
      take();
      if (c == '.') {
        point = true;
        continue;
      }
      digits += c;
      if (point) ++after_point;
    }
    return after_point;
  }

  // Optional sign and digits after the exponent letter; false without digits.
  bool read_exponent(long long& exponent) {
    bool negative = false;
    if (peek() == '+' || peek() == '-') negative = take() == '-';
    bool any = false;
    for (char c = peek(); is_digit(c); c = peek()) {
      take();
      any = true;
      if (exponent < kExponentBound) exponent = exponent * 10 + (c - '0');
    }
    if (negative) exponent = -exponent;
    return any;
  }

  std::string_view text_;
  std::size_t at_ = 0;
};

// The double nearest to the scanned digits and exponent; an infinity when the
// value is beyond the double range, a zero when it is below it.
double value_of(const ScannedNumber& number) {
  const double sign = number.negative ? -1.0 : 1.0;
  const std::size_t first = number.digits.find_first_not_of('0');
  if (first == std::string::npos) return sign * 0.0;
  const std::string significant = number.digits.substr(first);
  // Power of ten of the leading significant digit.
  const long long magnitude = number.exponent + static_cast<long long>(significant.size()) - 1;
  if (magnitude > 400) return sign * std::numeric_limits<double>::infinity();
  if (magnitude < -400) return sign * 0.0;
  const std::string text = significant + "e" + std::to_string(number.exponent);
  double value = 0.0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error == std::errc::result_out_of_range) {
    return magnitude > 0 ? sign * std::numeric_limits<double>::infinity() : sign * 0.0;
  }
  return sign * value;
}

}  // namespace

double numeric_value(std::string_view text) { return value_of(NumberScanner(text).scan()); }

long rounded_value(std::string_view text) {
  const double value = round_half_even(numeric_value(text));
  // -(long minimum) is a power of two and so exact as a double.
  constexpr double bound = -static_cast<double>(std::numeric_limits<long>::min());
  if (std::isnan(value)) return 0;
  if (value >= bound) return std::numeric_limits<long>::max();
  if (value < -bound) return std::numeric_limits<long>::min();
  return static_cast<long>(value);
}

std::optional<std::int16_t> whole_number(std::string_view reply) {
  if (reply.find_first_not_of(' ') == std::string_view::npos) return std::int16_t{0};
  const ScannedNumber number = NumberScanner(reply).scan();
  if (!number.complete) return std::nullopt;
  const double value = round_half_even(value_of(number));
  if (!(value >= -32768.0 && value <= 32767.0)) return std::nullopt;
  return static_cast<std::int16_t>(value);
}

namespace {

// 10^0 .. 10^13.
constexpr std::uint64_t kPowersOfTen[] = {1ULL, 10ULL, 100ULL, 1000ULL, 10000ULL, 100000ULL, 1000000ULL,
                                          10000000ULL, 100000000ULL, 1000000000ULL, 10000000000ULL,
                                          100000000000ULL, 1000000000000ULL, 10000000000000ULL};

// The whole part of |value| x 10^scale and whether the rest is half a unit
// or more, worked exactly in 64-bit integers; nothing when they do not hold
// it. |value| = m x 2^e, m below 2^24.
struct ScaledValue {
  std::uint64_t whole = 0;
  bool half_or_more = false;
};
std::optional<ScaledValue> scaled(std::uint64_t m, int e, int scale) {
  if (scale > 12 || scale < -13 || e > 40 || e < -60) return std::nullopt;
  if (scale >= 0) {
    // m x 10^12 stays below 2^64 (2^24 x 10^12 < 1.7 x 10^19).
    const std::uint64_t numerator = m * kPowersOfTen[scale];
    if (e >= 0) {
      if (numerator > (~0ULL >> e)) return std::nullopt;
      return ScaledValue{numerator << e, false};
    }
    const int k = -e;
    const std::uint64_t rest = numerator & ((1ULL << k) - 1);
    return ScaledValue{numerator >> k, rest >= (1ULL << (k - 1))};
  }
  if (e < 0 || m > (~0ULL >> e)) return std::nullopt;
  const std::uint64_t numerator = m << e;
  const std::uint64_t denominator = kPowersOfTen[-scale];
  const std::uint64_t rest = numerator % denominator;
  return ScaledValue{numerator / denominator, rest >= denominator - rest};
}

// The seven digits of the values that reports print (about 10^-5 to
// 10^17) without a long decimal expansion: the value's exact binary
// fraction scaled by a power of ten in integers, the same digits and the
// same rounding of halves as the expansion gives.
std::optional<SignificantDigits> seven_digits_in_integers(float value) {
  const double magnitude = std::fabs(static_cast<double>(value));
  if (!(magnitude >= 1e-5 && magnitude < 1e17)) return std::nullopt;
  int exponent = 0;
  const double fraction = std::frexp(magnitude, &exponent);  // magnitude = fraction x 2^exponent
  // A float's 24 significant bits make the scaled fraction a whole number.
  const auto m = static_cast<std::uint64_t>(std::ldexp(fraction, 24));
  const int e = exponent - 24;
  // The logarithm may miss the decimal power by one next to a power of ten;
  // the scaled value's digit count settles it.
  int power = static_cast<int>(std::floor(std::log10(magnitude)));
  for (int attempt = 0; attempt < 3; ++attempt) {
    const std::optional<ScaledValue> s = scaled(m, e, 6 - power);
    if (!s) return std::nullopt;
    if (s->whole < kPowersOfTen[6]) {
      --power;
      continue;
    }
    if (s->whole >= kPowersOfTen[7]) {
      ++power;
      continue;
    }
    std::uint64_t digits = s->whole + (s->half_or_more ? 1 : 0);  // a half goes away from zero
    if (digits == kPowersOfTen[7]) {
      digits = kPowersOfTen[6];  // 9.9999995 became 10.00000
      ++power;
    }
    SignificantDigits result;
    result.negative = value < 0;
    result.power = power;
    for (std::size_t i = 7; i-- > 0; digits /= 10) result.digits[i] = static_cast<char>('0' + digits % 10);
    return result;
  }
  return std::nullopt;
}

}  // namespace

SignificantDigits seven_significant_digits(float value) {
  SignificantDigits result;
  if (!std::isfinite(value) || value == 0.0f) return result;
  if (const std::optional<SignificantDigits> quick = seven_digits_in_integers(value)) return *quick;
  // A float's exact decimal expansion has at most 112 significant digits,
  // so "%.120e" prints it exactly (d.ddd...e±pp) and the 8th digit onwards
  // tells an exact half from values just below or above it.
  char buffer[160];
  std::snprintf(buffer, sizeof buffer, "%.120e", static_cast<double>(value));
  const std::string_view text(buffer);
  result.negative = text.front() == '-';
  const std::size_t first = result.negative ? 1 : 0;
  result.power = std::stoi(std::string(text.substr(text.find('e') + 1)));
  std::string digits(1, text[first]);
  digits += text.substr(first + 2, 6);
  if (text[first + 8] >= '5') {
    // Half or more of the 7th digit's unit: up, away from zero.
    const std::size_t below_nines = digits.find_last_not_of('9');
    if (below_nines == std::string::npos) {
      digits = "1000000";  // 9.9999995 became 10.00000
      ++result.power;
    } else {
      ++digits[below_nines];
      std::fill(digits.begin() + static_cast<std::ptrdiff_t>(below_nines) + 1, digits.end(), '0');
    }
  }
  result.digits = digits;
  return result;
}

std::string seven_digits(float value) {
  if (!std::isfinite(value)) return std::isnan(value) ? "nan" : value < 0 ? "-inf" : "inf";
  const SignificantDigits seven = seven_significant_digits(value);
  const std::string& digits = seven.digits;
  const int power = seven.power;

  std::string whole;
  std::string fraction;
  if (power >= 6) {
    whole = digits + std::string(static_cast<std::size_t>(power - 6), '0');
  } else if (power >= 0) {
    whole = digits.substr(0, static_cast<std::size_t>(power) + 1);
    fraction = digits.substr(static_cast<std::size_t>(power) + 1);
  } else {
    whole = "0";
    fraction = std::string(static_cast<std::size_t>(-power - 1), '0') + digits;
  }
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  if (whole == "0" && fraction.empty()) return "0";
  return (seven.negative ? "-" : "") + whole + (fraction.empty() ? "" : "." + fraction);
}

}  // namespace tal
