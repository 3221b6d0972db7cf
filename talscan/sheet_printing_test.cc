#include "talscan/sheet_printing.h"

#include <gtest/gtest.h>
#include <poppler/cpp/poppler-document.h>
#include <poppler/cpp/poppler-page.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/report_lines.h"

namespace tal::talscan {
namespace {

std::vector<std::string> csv_lines(const std::string& text) { return tal::testing::lines_of(text); }

int rows_of(const std::vector<std::string>& lines, const std::string& kind) {
  int n = 0;
  for (const std::string& line : lines) n += line.rfind(kind + ",", 0) == 0;
  return n;
}

bool has(const std::vector<std::string>& lines, const std::string& line) {
  for (const std::string& l : lines) {
    if (l == line) return true;
  }
  return false;
}

// The positions below were worked out by hand from the sheet's measures:
// the frame of 175 by 250 mm centred on the page (A4: 17.5 and 23.5 mm in,
// Letter: 20.45 and 14.7 mm in), the first ID bubble 8 mm right of and 42
// mm below the top-left mark, question 1's A 12 mm right and 104 mm below,
// question 26 in the next block 44 mm to the right.
TEST(SheetsCsv, EveryMarkAndBubbleWhereThePageHasIt) {
  const std::vector<std::string> a4 = csv_lines(sheets_csv({kLayoutVersion, 30, Paper::kA4}));
  EXPECT_EQ(a4[0], "kind,column,choice,x_mm,y_mm,width_mm,height_mm");
  EXPECT_EQ(a4[1], "page,,,0.00,0.00,210.00,297.00");
  EXPECT_TRUE(has(a4, "marker,,,17.50,23.50,6.00,6.00"));
  EXPECT_TRUE(has(a4, "marker,,,192.50,273.50,6.00,6.00"));
  EXPECT_TRUE(has(a4, "bubble,1,0,25.50,65.50,4.00,4.00"));
  EXPECT_TRUE(has(a4, "bubble,9,9,79.50,110.50,4.00,4.00"));
  EXPECT_TRUE(has(a4, "bubble,11,A,29.50,127.50,4.00,4.00"));
  EXPECT_TRUE(has(a4, "bubble,36,E,97.50,127.50,4.00,4.00"));
  EXPECT_EQ(rows_of(a4, "marker"), 4);
  EXPECT_EQ(rows_of(a4, "bubble"), 90 + 5 * 30);
  EXPECT_EQ(rows_of(a4, "code"), 1);
  EXPECT_FALSE(has(a4, "bubble,41,A,73.50,127.50,4.00,4.00"));  // question 31 is not printed

  const std::vector<std::string> letter = csv_lines(sheets_csv({kLayoutVersion, 1, Paper::kLetter}));
  EXPECT_EQ(letter[1], "page,,,0.00,0.00,215.90,279.40");
  EXPECT_TRUE(has(letter, "marker,,,20.45,14.70,6.00,6.00"));
  EXPECT_TRUE(has(letter, "bubble,11,A,32.45,118.70,4.00,4.00"));
}

const DateTime kPrinted{2027, 1, 5, 9, 30, 0};

TEST(SheetsPdf, OnePageOfThePapersSizePerCopy) {
  for (const auto& [paper, width_pt, height_pt] :
       {std::tuple{Paper::kA4, 595.3, 841.9}, std::tuple{Paper::kLetter, 612.0, 792.0}}) {
    const std::string pdf = sheets_pdf({kLayoutVersion, 40, paper}, 3, kPrinted);
    ASSERT_EQ(pdf.rfind("%PDF-", 0), 0u);
    std::vector<char> data(pdf.begin(), pdf.end());
    std::unique_ptr<poppler::document> document(poppler::document::load_from_data(&data));
    ASSERT_TRUE(document);
    ASSERT_EQ(document->pages(), 3);
    std::unique_ptr<poppler::page> page(document->create_page(2));
    EXPECT_NEAR(page->page_rect().width(), width_pt, 0.5);
    EXPECT_NEAR(page->page_rect().height(), height_pt, 0.5);
  }
}

TEST(SheetsPdf, TheSameSheetsAtTheSameTimeGiveTheSameBytes) {
  const SheetCode code{kLayoutVersion, 20, Paper::kA4};
  const std::string first = sheets_pdf(code, 2, kPrinted);
  EXPECT_EQ(first, sheets_pdf(code, 2, kPrinted));
  EXPECT_NE(first.find("20270105093000"), std::string::npos);
}

}  // namespace
}  // namespace tal::talscan
