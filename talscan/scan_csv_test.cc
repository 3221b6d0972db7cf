// SCAN.CSV against its golden, written by hand.
#include "talscan/scan_csv.h"

#include <gtest/gtest.h>

#include "tests/scanned_sheets_fixture.h"
#include "tests/test_folder.h"

namespace tal::talscan {
namespace {

TEST(ScanCsv, OneRowPerLineAsTheGoldenHasIt) {
  EXPECT_EQ(scan_csv(tal::testing::scanned_sheets()), tal::testing::golden("talscan_scan.csv"));
}

TEST(ScanCsv, RunWithoutPagesHasItsHeaderAlone) {
  EXPECT_EQ(scan_csv({}), "line,file,page,id,flagged,reason,questions,rotation,dpi,threshold\r\n");
}

}  // namespace
}  // namespace tal::talscan
