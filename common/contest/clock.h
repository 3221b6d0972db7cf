// The time of day and the date for report headings, from a clock that
// tests can fix.
#pragma once

#include <string>

namespace tal {

struct DateTime {
  int year = 0, month = 0, day = 0;
  int hour = 0, minute = 0, second = 0;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual DateTime now() const = 0;
};

class SystemClock : public Clock {
 public:
  DateTime now() const override;
};

class FixedClock : public Clock {
 public:
  explicit FixedClock(DateTime at) : at_(at) {}
  DateTime now() const override { return at_; }

 private:
  DateTime at_;
};

// hh:mm:ss on a 24-hour clock.
std::string time_text(const DateTime& at);
// mm-dd-yyyy.
std::string date_text(const DateTime& at);
// The deck file name, the time and the date with the given gap between them,
// as report headings show them.
std::string stamp(const std::string& deck_name, const Clock& clock, const std::string& gap);

}  // namespace tal
