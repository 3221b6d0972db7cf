/*
 * Checks the exact text, blanks included, that integers and reals print as. Each test walks a
 * table of values and expected texts, and a mismatch also shows the value that caused it. The
 * reals are split by what decides their form: plain digits, rounding at the eighth digit, and
 * exponent or non-finite values.
 */
#include "common/text/plain_number.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace tal {
namespace {

TEST(PlainNumber, IntegersHaveASignPositionAndATrailingBlank) {
  struct Case {
    long value;
    const char* text;
  } cases[] = {
      {25, " 25 "}, {-3, "-3 "}, {0, " 0 "},
      {std::numeric_limits<long>::min(), "-9223372036854775808 "},
  };
  for (const Case& c : cases) EXPECT_EQ(plain_integer(c.value), c.text) << c.value;
  // The trailing blank alone separates the number from text joined to it.
  EXPECT_EQ(plain_integer(25) + "TESTS", " 25 TESTS");
}

TEST(PlainNumber, RealsToSevenDigitsWithoutNeedlessCharacters) {
  struct Case {
    float value;
    const char* text;
  } cases[] = {
      {72.4f, " 72.4 "},       {0.5f, " .5 "},           {60.0f, " 60 "},
      {-0.25f, "-.25 "},       {-1.25f, "-1.25 "},       {0.0f, " 0 "},
      {-0.0f, " 0 "},          {1.0f / 3, " .3333333 "}, {2.0f / 3, " .6666667 "},
      {123.4567891f, " 123.4568 "}, {0.001f, " .001 "},  {9999999.0f, " 9999999 "},
      {100.0f, " 100 "},
  };
  for (const Case& c : cases) EXPECT_EQ(plain_real(c.value), c.text) << c.value;
}

// These floats hold their halves exactly: 3381/64 is 52.828125, so rounding half to even would
// give 52.82812 instead of 52.82813.
TEST(PlainNumber, ExactHalvesAtTheEighthDigitGoAwayFromZero) {
  struct Case {
    float value;
    const char* text;
  } cases[] = {
      {3381.0f / 64, " 52.82813 "},   {-3381.0f / 64, "-52.82813 "}, {1.0f / 2048, " .0004882813 "},
      {1234568.5f, " 1234569 "},
  };
  for (const Case& c : cases) EXPECT_EQ(plain_real(c.value), c.text) << c.value;
}

// 1e7 is the first value with eight digits before the point, one past the 9999999 that still
// prints plainly.
TEST(PlainNumber, LargeAndNonFiniteRealsInExponentForm) {
  struct Case {
    float value;
    const char* text;
  } cases[] = {
      {1e7f, " 1E+07 "},
      {12345678.0f, " 1.234568E+07 "},
      {-12345678.0f, "-1.234568E+07 "},
      {1e20f, " 1E+20 "},
      {std::numeric_limits<float>::infinity(), " INF "},
      {-std::numeric_limits<float>::infinity(), "-INF "},
      {std::numeric_limits<float>::quiet_NaN(), " NAN "},
  };
  for (const Case& c : cases) EXPECT_EQ(plain_real(c.value), c.text) << c.value;
}

}  // namespace
}  // namespace tal
