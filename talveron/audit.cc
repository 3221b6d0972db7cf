#include "talveron/audit.h"

#include <algorithm>
#include <cctype>

#include "common/files/csv.h"
#include "common/text/picture.h"
#include "common/program/run_summary.h"

namespace tal::talveron {

namespace {

// The most that the three columns of a test number hold. A field such as
// "1D3" reads as 1000, which WINNER.FIL could not hold in its columns: it
// would shift the fields that the school stages read back.
constexpr int kHighestTestNumber = 999;

}  // namespace

std::string TestNumberAudit::entry(int test_number) {
  std::string text;
  if (test_number <= last_ || test_number > kHighestTestNumber) {
    // A repeat, a 0, a number out of order or one its columns cannot hold;
    // it does not count toward the ten entries of a line.
    ++duplicates_;
    repeated_.push_back(test_number);
    return "\a\a<-= ";
  }
  while (last_ + 1 != test_number) {
    ++last_;
    missing_.push_back(static_cast<int>(last_));
    if (on_line_ == 10) {
      text += '\n';
      on_line_ = 0;
    }
    text += "-0- \a";
    ++on_line_;
  }
  last_ = test_number;
  if (++on_line_ == 11) {
    on_line_ = 1;
    text += '\n';
  }
  return text + picture("### ", {test_number});
}

namespace {

bool holds(const std::vector<int>& numbers, int n) { return std::find(numbers.begin(), numbers.end(), n) != numbers.end(); }

std::vector<std::string> number_texts(const std::vector<int>& numbers) {
  std::vector<std::string> texts;
  for (int n : numbers) texts.push_back(std::to_string(n));
  return texts;
}

}  // namespace

bool has_lower_case_marks(const std::string& card, int last_column) {
  const std::size_t end = std::min(card.size(), static_cast<std::size_t>(std::max(last_column, 10)));
  for (std::size_t i = 10; i < end; ++i) {
    if (std::islower(static_cast<unsigned char>(card[i]))) return true;
  }
  return false;
}

std::string audit_csv(const TestNumberAudit& audit, const std::vector<int>& lower_case_tests) {
  CsvTable table({"test", "status"});
  for (int n = 1; n <= audit.highest(); ++n) {
    const char* status = holds(audit.repeated(), n) ? "duplicate" : holds(audit.missing(), n) ? "missing" : "present";
    table.add_row({n, status});
  }
  for (int n : audit.repeated()) {
    if (n < 1 || n > kHighestTestNumber) table.add_row({n, "duplicate"});
  }
  for (int n : lower_case_tests) table.add_row({n, "lower-case marks"});
  return table.text();
}

std::vector<std::string> audit_notes(const TestNumberAudit& audit, const std::vector<int>& lower_case_tests,
                                     std::size_t width) {
  std::vector<std::string> notes;
  if (!audit.missing().empty()) notes.push_back(listed_line("Missing test numbers: ", number_texts(audit.missing()), width));
  if (!audit.repeated().empty()) {
    notes.push_back(listed_line("Duplicate test numbers: ", number_texts(audit.repeated()), width));
  }
  if (!lower_case_tests.empty()) {
    notes.push_back(listed_line("Lower-case marks, scored wrong: tests ", number_texts(lower_case_tests), width));
  }
  return notes;
}

}  // namespace tal::talveron
