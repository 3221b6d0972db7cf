#include "common/contest/clock.h"

#include <cstdio>
#include <ctime>

namespace tal {

DateTime SystemClock::now() const {
  const std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
          local.tm_hour, local.tm_min, local.tm_sec};
}

namespace {

// Three fields of a heading's time or date, each cut to its last digits and
// given at least that many, the way "%02d" and "%04d" print them. Every
// report heading shows one, so the common case of fields that are not
// negative is written without the printf machinery.
std::string three_fields(int a, int a_digits, char separator, int b, int b_digits, int c, int c_digits,
                         const char* format) {
  const auto cut = [](int value, int digits) { return value % (digits == 2 ? 100 : 10000); };
  a = cut(a, a_digits);
  b = cut(b, b_digits);
  c = cut(c, c_digits);
  if (a < 0 || b < 0 || c < 0) {
    char text[32];
    std::snprintf(text, sizeof text, format, a, b, c);
    return text;
  }
  std::string text;
  const auto put = [&text](int value, int digits) {
    char field[4];
    for (int i = digits; i-- > 0; value /= 10) field[i] = static_cast<char>('0' + value % 10);
    text.append(field, static_cast<std::size_t>(digits));
  };
  put(a, a_digits);
  text += separator;
  put(b, b_digits);
  text += separator;
  put(c, c_digits);
  return text;
}

}  // namespace

std::string time_text(const DateTime& at) {
  return three_fields(at.hour, 2, ':', at.minute, 2, at.second, 2, "%02d:%02d:%02d");
}

std::string date_text(const DateTime& at) {
  return three_fields(at.month, 2, '-', at.day, 2, at.year, 4, "%02d-%02d-%04d");
}

std::string stamp(const std::string& deck_name, const Clock& clock, const std::string& gap) {
  const DateTime at = clock.now();
  return deck_name + gap + time_text(at) + gap + date_text(at);
}

}  // namespace tal
