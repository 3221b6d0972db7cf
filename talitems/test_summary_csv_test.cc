// TEST.CSV as the item analysis program's run writes it with the histogram
// block.
#include "talitems/test_summary_csv.h"

#include <gtest/gtest.h>

#include "talitems/items_csv.h"
#include "talitems/talitems.h"
#include "tests/csv_reader.h"
#include "tests/test_folder.h"

namespace tal::talitems {
namespace {

using tal::testing::crlf;
using tal::testing::DialogueRun;
using tal::testing::read_csv;
using tal::testing::TestFolder;

TEST(TestSummaryCsv, WrittenWithTheHistogramEvenWhenTheAnalysisIsDeclined) {
  struct Case {
    const char* what;
    std::vector<std::string> deck;
    const char* row;
  } cases[] = {
      // Weights 1, 2, blank, 1; on the weighted items the cards have 111,
      // 110, 100 and 000 right, scoring 100, 75, 25 and 0. KR-20 0.75 and
      // alpha 0.675 as worked out in reliability_test.cc; the percent scores
      // have sd sqrt(6250 / 3) = 45.6435, so sem = 45.6435 x sqrt(0.325).
      {"hand-worked deck",
       {"555004000 AAAA", "666000000 AB A", "001001001 AAAA", "001001002 AABB", "001001003 ABBB", "001001004 BBBB"},
       "4,4,50.00,45.64,0.7500,0.6750,26.0208"},
      {"one card", {"555002000 AB", "666000000 AA", "001001001 AB"}, "1,2,100.00,0.00,,,"},
      {"all cards equal",
       {"555002000 AB", "666000000 AA", "001001001 A ", "001001002 A ", "001001003 A "},
       "3,2,75.00,0.00,,,"},
  };
  for (const Case& c : cases) {
    TestFolder folder;
    folder.write("T.DOC", crlf(c.deck));
    DialogueRun d(folder, {"", "T.DOC", "N", "N"});
    EXPECT_TRUE(d.run(&talitems::run)) << c.what;
    EXPECT_EQ(folder.read(kTestCsvFile), "cards,items,mean,sd,kr20,alpha,sem\r\n" + std::string(c.row) + "\r\n")
        << c.what;
    EXPECT_NO_THROW(read_csv(folder.read(kTestCsvFile))) << c.what;
    EXPECT_FALSE(folder.has(kItemsCsvFile)) << c.what;
  }
}

}  // namespace
}  // namespace tal::talitems
