#include "common/contest/clock.h"

#include <gtest/gtest.h>

namespace tal {
namespace {

TEST(Clock, HeadingTimeAndDate) {
  const struct {
    DateTime at;
    const char* time;
    const char* date;
  } cases[] = {
      {{1994, 3, 7, 14, 5, 9}, "14:05:09", "03-07-1994"},
      {{2026, 12, 31, 0, 0, 0}, "00:00:00", "12-31-2026"},
      {{12345, 10, 1, 23, 59, 59}, "23:59:59", "10-01-2345"},  // cut to the field's digits
      {{7, 1, 1, 9, 8, 7}, "09:08:07", "01-01-0007"},
      {{1994, -3, 7, 14, -5, 9}, "14:-5:09", "-3-07-1994"},    // a faulty clock still prints
  };
  for (const auto& c : cases) {
    EXPECT_EQ(time_text(c.at), c.time);
    EXPECT_EQ(date_text(c.at), c.date);
  }
}

}  // namespace
}  // namespace tal
