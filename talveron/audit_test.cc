#include "talveron/audit.h"

#include <gtest/gtest.h>

#include <vector>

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

}  // namespace
}  // namespace tal::talveron
