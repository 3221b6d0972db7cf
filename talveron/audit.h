// The test number audit: the test numbers shown ten to a screen line in the
// order of the sorted cards, with markers for missing and repeated numbers,
// and kept in AUDIT.CSV so that a missing card can be found after the run.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace tal::talveron {

class TestNumberAudit {
 public:
  // The screen text for the next card's test number: its entry, preceded
  // by a "-0-" marker (with a beep) for every number skipped since the last
  // one, or a duplicate marker (two beeps) when it is not above the last
  // or is above 999.
  std::string entry(int test_number);
  int duplicates() const { return duplicates_; }

  // The highest number shown (0 before the first), the numbers shown as
  // missing, and the numbers of the cards marked as duplicates, in the
  // order met.
  int highest() const { return static_cast<int>(last_); }
  const std::vector<int>& missing() const { return missing_; }
  const std::vector<int>& repeated() const { return repeated_; }

 private:
  long last_ = 0;
  int on_line_ = 0;
  int duplicates_ = 0;
  std::vector<int> missing_;
  std::vector<int> repeated_;
};

inline constexpr const char* kAuditCsvFile = "AUDIT.CSV";

// Whether a card holds a lower-case letter in its answer columns (11 to
// the last answer column): such marks never match the key and score wrong.
bool has_lower_case_marks(const std::string& card, int last_column);

// AUDIT.CSV, `test,status`: one row for each number from 1 to the highest
// shown, `duplicate` when a card of that number was marked as one, else
// `present` when a card has it, else `missing`; then a `duplicate` row for
// each card whose number lies outside 1 to 999 (0 included), and a
// `lower-case marks` row for each test in `lower_case_tests`, in deck order.
std::string audit_csv(const TestNumberAudit& audit, const std::vector<int>& lower_case_tests);

// The findings that need attention, each one line of at most `width`:
// missing numbers, duplicates, and cards with lower-case marks.
std::vector<std::string> audit_notes(const TestNumberAudit& audit, const std::vector<int>& lower_case_tests,
                                     std::size_t width);

}  // namespace tal::talveron
