// The test number audit: the test numbers shown ten to a screen line in the
// order of the sorted cards, with markers for missing and repeated numbers.
#pragma once

#include <string>

namespace tal::talveron {

class TestNumberAudit {
 public:
  // The screen text for the next card's test number: its entry, preceded
  // by a "-0-" marker (with a beep) for every number skipped since the last
  // one, or a duplicate marker (two beeps) when it is not above the last
  // or is above 999.
  std::string entry(int test_number);
  int duplicates() const { return duplicates_; }

 private:
  long last_ = 0;
  int on_line_ = 0;
  int duplicates_ = 0;
};

}  // namespace tal::talveron
