// Numbers as the suite reads and stores them: the numeric value of a text,
// rounding to an integer, 16-bit counts and single-precision reals.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tal {

// The numeric value of a card field or a typed reply: blanks are skipped
// wherever they stand, then an optional sign, digits with at most one point,
// and an optional exponent (E or D, optional sign, digits). The scan stops at
// the first other character; a text without digits has the value 0.
double numeric_value(std::string_view text);

// Nearest integer, an exact half going to the even neighbour. Below 2^52
// in size, adding 2^52 leaves no bits below the units, so the processor's
// own rounding (to nearest, halves to even) does the rounding; from 2^52 on
// every double is whole already, and NaN and infinities stay as they are.
// Inline, since the totals of a large deck round once per card.
inline double round_half_even(double value) {
  constexpr double kUnitsOnly = 4503599627370496.0;  // 2^52
  if (!(value < kUnitsOnly && value > -kUnitsOnly)) return value;
  return value >= 0.0 ? (value + kUnitsOnly) - kUnitsOnly : -((-value + kUnitsOnly) - kUnitsOnly);
}

// The numeric value rounded to an integer (halves to even), clamped to the
// range of a long so that absurd card fields cannot cause undefined behaviour.
long rounded_value(std::string_view text);

// A reply to a whole-number prompt: the empty reply is 0; a reply that is not
// a number, or whose rounded value does not fit a 16-bit count, is refused.
std::optional<std::int16_t> whole_number(std::string_view reply);

// A finite single-precision value taken to 7 significant decimal digits:
// ±d.dddddd × 10^power. The digits are the nearest to the stored binary
// value; one lying exactly half-way (52.828125) goes away from zero
// (52.82813), the one rule for printed halves. Zero has seven zeros.
struct SignificantDigits {
  bool negative = false;
  std::string digits = "0000000";
  int power = 0;
};
SignificantDigits seven_significant_digits(float value);

// The decimal text of a single-precision value taken to 7 significant digits
// (as seven_significant_digits), without exponent, trailing zeros or a
// trailing point: "72.4", "-0.25", "12345680", "0". Zero has no sign; an
// infinity or a NaN gives "inf", "-inf" or "nan".
std::string seven_digits(float value);

// A real stored in a single-precision variable.
inline float single(double value) { return static_cast<float>(value); }

}  // namespace tal
