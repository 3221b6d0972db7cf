// SCANCHECK.HTML against its golden, and what it must never hold.
#include "talscan/scan_check_page.h"

#include <gtest/gtest.h>

#include "talscan/base64.h"
#include "tests/scanned_sheets_fixture.h"
#include "tests/test_folder.h"

namespace tal::talscan {
namespace {

using tal::testing::occurrences;
using tal::testing::scanned_sheets;

TEST(ScanCheckPage, EveryFlaggedColumnWithItsCropAsTheGoldenHasIt) {
  EXPECT_EQ(scan_check_page(scanned_sheets(), "RAW.DOC", "SCANS"), tal::testing::golden("talscan_scancheck.html"));
}

// Nothing of the page comes from outside it, and no name or reason can
// bring markup into it.
TEST(ScanCheckPage, NeedsNothingOutsideItselfAndEscapesEveryText) {
  std::vector<ScannedSheet> sheets = scanned_sheets();
  sheets[2].reason = "no sheet <script>alert(1)</script>";
  sheets[1].reading.flagged[0].why = "marks \"A\" & 'B'";
  const std::string page = scan_check_page(sheets, "<RAW>.DOC", "SCANS & MORE");
  EXPECT_EQ(page.find("<script"), std::string::npos);
  EXPECT_NE(page.find("no sheet &lt;script&gt;alert(1)&lt;/script&gt;"), std::string::npos);
  EXPECT_NE(page.find("marks &quot;A&quot; &amp; &#39;B&#39;"), std::string::npos) << page;
  EXPECT_NE(page.find("&lt;RAW&gt;.DOC"), std::string::npos);
  EXPECT_NE(page.find("&lt;c&gt;&amp;.png"), std::string::npos);
  for (const char* outside : {"://", "<link", "<script", "<iframe", "url("}) {
    EXPECT_EQ(page.find(outside), std::string::npos) << outside;
  }
  // Every picture is inside the page.
  EXPECT_EQ(occurrences(page, " src=\""), occurrences(page, " src=\"data:image/png;base64,"));
  EXPECT_EQ(occurrences(page, " src=\""), 2);
}

TEST(ScanCheckPage, NothingFlaggedIsSaidSo) {
  std::vector<ScannedSheet> sheets = scanned_sheets();
  sheets.erase(sheets.begin() + 1, sheets.end());
  const std::string page = scan_check_page(sheets, "RAW.DOC", "SCANS");
  EXPECT_NE(page.find("<p>1 page read from SCANS into RAW.DOC. No position is flagged: every column of every "
                      "sheet was read.</p>"),
            std::string::npos)
      << page;
  EXPECT_EQ(page.find("<section>"), std::string::npos);
}

}  // namespace
}  // namespace tal::talscan
