#include "common/text/numeric.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace tal {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(NumericValue, ReadsCardFieldsAndReplies) {
  struct Case {
    const char* text;
    double value;
  } cases[] = {
      // An item count in columns 4-6, however the blanks fall.
      {"025", 25}, {" 25", 25}, {"25 ", 25}, {"2 5", 25}, {" 2 5", 25},
      // Signs, points and blanks inside the number.
      {"+7", 7}, {"-3.5", -3.5}, {"- 3 . 5", -3.5}, {".5", 0.5}, {"0.1", 0.1},
      // The scan stops at the first other character, a second point included.
      {"12X4", 12}, {"1.2.3", 1.2}, {"3,5", 3}, {"+-5", 0},
      // Exponents: E or D in either case, with a sign, blanks skipped.
      {"1E3", 1000}, {"1e3", 1000}, {"2D2", 200}, {"2d-2", 0.02}, {"1.5E+1", 15}, {"3 E 2", 300},
      {"1E", 1}, {"1E+", 1}, {"1EX", 1},
      // Texts without digits.
      {"", 0}, {"   ", 0}, {"ABC", 0}, {"-", 0}, {".", 0}, {"E5", 0}, {".E5", 0},
      // Many digits and far exponents stay defined.
      {"123456789012345678901234567890", 1.2345678901234568e29},
      {"1E400", kInf}, {"-1E400", -kInf}, {"1E-400", 0}, {"1E99999999999999999999999", kInf},
  };
  for (const Case& c : cases) EXPECT_EQ(numeric_value(c.text), c.value) << '"' << c.text << '"';
  // Long mantissas with exponents that bring them back into range.
  EXPECT_EQ(numeric_value("0." + std::string(500, '0') + "1E501"), 1.0);
  EXPECT_EQ(numeric_value("1" + std::string(500, '0') + "E-500"), 1.0);
}

TEST(NumericValue, NeverProducesNaN) {
  for (const char* text : {"0E99999", "-0E-99999", "1E-99999", "9E99999", "."}) {
    EXPECT_FALSE(std::isnan(numeric_value(text))) << text;
  }
}

TEST(NumericRounding, HalvesGoToTheEvenNeighbour) {
  struct Case {
    double value;
    double rounded;
  } cases[] = {
      {0.5, 0},   {1.5, 2},   {2.5, 2},   {3.5, 4},       {-0.5, 0},     {-2.5, -2},
      {-3.5, -4}, {2.4, 2},   {2.6, 3},   {-2.6, -3},     {0.49999999999999994, 0},
      {1e300, 1e300}, {kInf, kInf}, {-kInf, -kInf},
      // Around 2^52, where halves end, and a whole total plus a score.
      {4503599627370495.5, 4503599627370496.0}, {4503599627370494.5, 4503599627370494.0},
      {-4503599627370495.5, -4503599627370496.0}, {4503599627370497.0, 4503599627370497.0},
      {9999999.0 + 37.5f, 10000036.0}, {9999998.0 + 37.5f, 10000036.0}, {0.0 + 1.25f, 1.0},
  };
  for (const Case& c : cases) EXPECT_EQ(round_half_even(c.value), c.rounded) << c.value;
  // Halves away from the even neighbour and every other value, against the
  // textbook rule.
  const auto textbook = [](double value) {
    const double nearest = std::round(value);
    return std::fabs(nearest - value) != 0.5 ? nearest : 2.0 * std::round(value / 2.0);
  };
  for (double value = -1000.0; value <= 1000.0; value += 0.125) EXPECT_EQ(round_half_even(value), textbook(value)) << value;
  EXPECT_TRUE(std::isnan(round_half_even(std::nan(""))));
}

TEST(NumericRounding, RoundedValueIsClampedToLong) {
  constexpr long kMax = std::numeric_limits<long>::max();
  constexpr long kMin = std::numeric_limits<long>::min();
  struct Case {
    const char* text;
    long value;
  } cases[] = {
      {"2.5", 2}, {"3.5", 4}, {"-2.5", -2}, {" 1 2 ", 12}, {"", 0}, {"X", 0},
      {"1E30", kMax}, {"-1E30", kMin}, {"1E400", kMax}, {"-1E400", kMin},
      {"9223372036854775807", kMax}, {"-9223372036854775808", kMin},
  };
  for (const Case& c : cases) EXPECT_EQ(rounded_value(c.text), c.value) << '"' << c.text << '"';
}

TEST(NumericWholeNumber, AcceptsSixteenBitReplies) {
  struct Case {
    const char* reply;
    std::optional<std::int16_t> value;
  } cases[] = {
      {"", 0}, {"   ", 0}, {"12", 12}, {" 1 2 ", 12}, {"-5", -5}, {"+5", 5}, {"1.4", 1},
      {"2.5", 2}, {"1E2", 100}, {"32767", 32767}, {"32767.4", 32767}, {"-32768", -32768},
      {"-32768.5", -32768},
  };
  for (const Case& c : cases) EXPECT_EQ(whole_number(c.reply), c.value) << '"' << c.reply << '"';
}

TEST(NumericWholeNumber, RefusesOtherReplies) {
  using namespace std::string_view_literals;
  for (const std::string_view reply :
       {"32768"sv, "32767.5"sv, "-32769"sv, "-32768.6"sv, "1E9"sv, "1E400"sv, "-1E400"sv, "abc"sv, "12a"sv,
        "1.2.3"sv, "-"sv, "."sv, "+"sv, "1E"sv, "1E+"sv, "E5"sv, "BYE"sv,
        // A NUL byte after the number is not the reply's end.
        "025\0\0\0"sv, "12\0X"sv, "1E2\0"sv, " \0"sv}) {
    EXPECT_EQ(whole_number(reply), std::nullopt) << '"' << reply << '"';
  }
}

TEST(NumericSevenDigits, RoundsTheStoredValueToSevenDigits) {
  struct Case {
    float value;
    const char* text;
  } cases[] = {
      {72.4f, "72.4"},          {0.5f, "0.5"},       {-0.25f, "-0.25"},
      {71.25f, "71.25"},        {2.675f, "2.675"},   {0.1f, "0.1"},
      {1.0f / 3, "0.3333333"},  {2.0f / 3, "0.6666667"}, {1e-7f, "0.0000001"},
      {12345678.0f, "12345680"}, {60.0f, "60"},      {0.0f, "0"},
      {-0.0f, "0"},             {9999999.0f, "9999999"},
      {std::numeric_limits<float>::infinity(), "inf"},
  };
  for (const Case& c : cases) EXPECT_EQ(seven_digits(c.value), c.text) << c.value;
}

TEST(NumericSevenDigits, ExactHalvesAtTheEighthDigitGoAwayFromZero) {
  // Each value is stored exactly and lies half-way between two 7-digit
  // decimals; the neighbours just below and above a half round as usual.
  struct Case {
    float value;
    const char* text;
  } cases[] = {
      {3381.0f / 64, "52.82813"},      {-3381.0f / 64, "-52.82813"},
      {1.0f / 2048, "0.0004882813"},   {1234568.5f, "1234569"},
      {1234567.5f, "1234568"},
      {std::nextafter(3381.0f / 64, 0.0f), "52.82812"},
      {std::nextafter(3381.0f / 64, 100.0f), "52.82813"},
  };
  for (const Case& c : cases) EXPECT_EQ(seven_digits(c.value), c.text) << c.value;
}

// The seven digits and power read off the value's exact decimal expansion,
// the 8th digit deciding the rounding.
SignificantDigits expanded_seven_digits(float value) {
  char buffer[160];
  std::snprintf(buffer, sizeof buffer, "%.120e", static_cast<double>(value));
  const std::string text(buffer);
  SignificantDigits want;
  want.negative = text.front() == '-';
  const std::size_t first = want.negative ? 1 : 0;
  want.power = std::stoi(text.substr(text.find('e') + 1));
  std::string leading = text.substr(first, 1);
  leading += text.substr(first + 2, 6);
  long digits = std::stol(leading);
  if (text[first + 8] >= '5') ++digits;
  if (digits == 10000000) {
    digits = 1000000;
    ++want.power;
  }
  want.digits = std::to_string(digits);
  return want;
}

TEST(NumericSevenDigits, EqualTheExactExpansionsDigitsOverTheWholeRange) {
  std::vector<float> values;
  // Every power of ten a float reaches, its neighbours and the halves
  // between 7-digit decimals just next to it.
  for (int power = -45; power <= 38; ++power) {
    const float ten = std::pow(10.0f, static_cast<float>(power));
    for (float v : {ten, std::nextafter(ten, 0.0f), std::nextafter(ten, INFINITY), 9.9999995f * ten, 9.999999f * ten}) {
      values.push_back(v);
      values.push_back(std::nextafter(v, 0.0f));
      values.push_back(std::nextafter(v, INFINITY));
    }
  }
  // Exact halves at the 8th digit: k + 1/2 for 7-digit k, scaled by powers of two.
  for (float half : {1234567.5f, 8388607.5f, 1000000.5f, 9999999.5f}) {
    for (int shift = -40; shift <= 40; ++shift) values.push_back(std::ldexp(half, shift));
  }
  std::mt19937 random(3);
  for (int i = 0; i < 50000; ++i) {
    const std::uint32_t bits = static_cast<std::uint32_t>(random());
    float v;
    std::memcpy(&v, &bits, sizeof v);
    values.push_back(v);
    // Values of the size reports print, with few significant bits as counts and percentages have.
    values.push_back(static_cast<float>(random() % 2000000) / static_cast<float>(1 << (random() % 16)));
  }
  for (const float v : values) {
    if (!std::isfinite(v) || v == 0.0f) continue;
    const SignificantDigits got = seven_significant_digits(v);
    const SignificantDigits want = expanded_seven_digits(v);
    ASSERT_EQ(got.digits, want.digits) << std::hexfloat << v;
    ASSERT_EQ(got.power, want.power) << std::hexfloat << v;
    ASSERT_EQ(got.negative, want.negative) << std::hexfloat << v;
  }
}

}  // namespace
}  // namespace tal
