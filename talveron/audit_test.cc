#include "talveron/audit.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/program/run_summary.h"

namespace tal::talveron {
namespace {

std::string audit_of(const std::vector<int>& numbers, int* duplicates = nullptr) {
  TestNumberAudit audit;
  std::string text;
  for (int t : numbers) text += audit.entry(t);
  if (duplicates) *duplicates = audit.duplicates();
  return text;
}

TEST(TestNumberAudit, MissingNumberShowsMarkerWithOneBeep) {
  EXPECT_EQ(audit_of({1, 2, 3, 5, 6}), "  1   2   3 -0- \a  5   6 ");
}

TEST(TestNumberAudit, DuplicatesTakeTwoBeepsAndNoPlaceInTheLine) {
  int duplicates = 0;
  EXPECT_EQ(audit_of({1, 2, 2, 3}, &duplicates), "  1   2 \a\a<-=   3 ");
  EXPECT_EQ(duplicates, 1);
  EXPECT_EQ(audit_of({0, 1}, &duplicates), "\a\a<-=   1 ");  // a first card numbered 000
  EXPECT_EQ(duplicates, 1);
  EXPECT_EQ(audit_of({5, 3}, &duplicates), "-0- \a-0- \a-0- \a-0- \a  5 \a\a<-= ");
  EXPECT_EQ(duplicates, 1);
  // A number its three columns cannot hold (such as 1D3) is no test number.
  const std::string high = audit_of({998, 999, 1000, 32767}, &duplicates);
  const std::string tail = "998 999 \a\a<-= \a\a<-= ";
  EXPECT_EQ(high.substr(high.size() - tail.size()), tail);
  EXPECT_EQ(duplicates, 2);
  EXPECT_EQ(audit_of({1, 1000, 2}, &duplicates), "  1 \a\a<-=   2 ");
  EXPECT_EQ(duplicates, 1);
}

TEST(TestNumberAudit, TenEntriesToALine) {
  std::vector<int> twelve;
  for (int t = 1; t <= 12; ++t) twelve.push_back(t);
  EXPECT_EQ(audit_of(twelve),
            "  1   2   3   4   5   6   7   8   9  10 \n"
            " 11  12 ");
  // Missing markers count toward the ten; a duplicate after the tenth does not.
  EXPECT_EQ(audit_of({1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 12, 13}),
            "  1   2   3   4   5   6   7   8   9 -0- \a\n"
            "-0- \a 12 \a\a<-=  13 ");
}

TestNumberAudit audited(const std::vector<int>& numbers) {
  TestNumberAudit audit;
  for (int t : numbers) audit.entry(t);
  return audit;
}

TEST(AuditFile, OneRowPerNumberToTheHighestThenNumberlessAndLowerCaseCards) {
  // In sorted order: a card numbered 000 first, test 2 twice, 3 and 4
  // missing, and 7 out of order after 8 (it was shown missing before 8).
  const TestNumberAudit audit = audited({0, 1, 2, 2, 5, 6, 8, 7, 1000});
  EXPECT_EQ(audit_csv(audit, {6, 1}),
            "test,status\r\n1,present\r\n2,duplicate\r\n3,missing\r\n4,missing\r\n5,present\r\n6,present\r\n"
            "7,duplicate\r\n8,present\r\n0,duplicate\r\n1000,duplicate\r\n6,lower-case marks\r\n"
            "1,lower-case marks\r\n");
  EXPECT_EQ(audit_notes(audit, {6, 1}, kSummaryWidth - 2),
            (std::vector<std::string>{"Missing test numbers: 3, 4, 7", "Duplicate test numbers: 0, 2, 7, 1000",
                                      "Lower-case marks, scored wrong: tests 6, 1"}));
  // A deck in order, every number there: the rows and no finding.
  EXPECT_EQ(audit_csv(audited({1, 2}), {}), "test,status\r\n1,present\r\n2,present\r\n");
  EXPECT_TRUE(audit_notes(audited({1, 2}), {}, kSummaryWidth - 2).empty());
}

TEST(AuditFile, ManyMissingNumbersFitOneLineOfTheSummary) {
  const std::vector<std::string> notes = audit_notes(audited({1, 300}), {}, kSummaryWidth - 2);
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_LE(notes[0].size(), kSummaryWidth - 2);
  EXPECT_EQ(notes[0].substr(0, 28), "Missing test numbers: 2, 3, ");
  EXPECT_EQ(notes[0].substr(notes[0].size() - 14), ", and 288 more");
}

TEST(AuditFile, LowerCaseMarksCountOnlyInTheAnswerColumns) {
  EXPECT_FALSE(has_lower_case_marks("abc001001 ABCD", 14));  // the ID field
  EXPECT_TRUE(has_lower_case_marks("001001001 ABcD", 14));
  EXPECT_FALSE(has_lower_case_marks("001001001 ABCDe", 14));  // past the last item
  EXPECT_FALSE(has_lower_case_marks("001001001 AB", 14));
}

}  // namespace
}  // namespace tal::talveron
