/*
 * Reads the system's local time and formats it as fixed-width text; stamp() reads its clock once,
 * so its time and date belong to one moment.
 */
#include "common/clock.h"

#include <cstdio>
#include <ctime>

namespace tal {

DateTime SystemClock::now() const {
  const std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  // tm counts years from 1900 and months from 0: 124 and 0 become 2024 and 1.
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
          local.tm_hour, local.tm_min, local.tm_sec};
}

std::string time_text(const DateTime& at) {
  char text[16];
  // The remainders bound each field's width to fit the buffer: hour 123 prints as 23.
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", at.hour % 100, at.minute % 100, at.second % 100);
  return text;
}

std::string date_text(const DateTime& at) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", at.month % 100, at.day % 100, at.year % 10000);
  return text;
}

std::string stamp(const std::string& deck_name, const Clock& clock, const std::string& gap) {
  const DateTime at = clock.now();
  return deck_name + gap + time_text(at) + gap + date_text(at);
}

}  // namespace tal
