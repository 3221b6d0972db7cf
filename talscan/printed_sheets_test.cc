// The whole way through the program with the real reader: the sheets it
// prints, rendered as a scanner would see them, filled in by drawing
// pencil marks on their bubbles, and read back into the raw deck.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include "talscan/scan_pages.h"
#include "talscan/sheet_layout.h"
#include "talscan/talscan.h"
#include "tests/test_folder.h"

namespace tal::talscan {
namespace {

using tal::testing::crlf;
using tal::testing::DialogueRun;
using tal::testing::occurrences;
using tal::testing::TestFolder;
namespace fs = std::filesystem;

constexpr double kScanDpi = 150;

// A pencil mark on one bubble of a rendered page.
void mark(cv::Mat& page, Point bubble) {
  const Point on = on_page(bubble, Paper::kA4);
  const double pixels_per_mm = kScanDpi / 25.4;
  cv::circle(page, cv::Point(static_cast<int>(on.x * pixels_per_mm), static_cast<int>(on.y * pixels_per_mm)),
             static_cast<int>(kBubbleDiameter / 2 * 0.85 * pixels_per_mm), cv::Scalar(40), cv::FILLED);
}

// The page filled in as the line says: a digit per ID column, a letter per
// question, and any further bubbles marked as well.
cv::Mat filled(cv::Mat page, const std::string& card, const std::vector<std::pair<int, char>>& more = {}) {
  const auto fill = [&page](int column, char choice) {
    const SheetColumn sheet_column = column <= 9 ? id_columns()[static_cast<std::size_t>(column - 1)]
                                                 : answer_column(column - 10);
    const std::size_t at = sheet_column.choices.find(choice);
    if (at != std::string::npos) mark(page, sheet_column.centres[at]);
  };
  for (std::size_t i = 0; i < card.size(); ++i) fill(static_cast<int>(i) + 1, card[i]);
  for (const auto& [column, choice] : more) fill(column, choice);
  return page;
}

TEST(PrintedSheets, AreReadBackIntoTheRawDeck) {
  TestFolder folder;
  DialogueRun print(folder, {"P", "20", "A", "3", ""});
  ASSERT_TRUE(print.run(&talscan::run));
  const std::string pdf = folder.read(kSheetsPdfFile);
  fs::create_directory(folder / "SCANS");
  const auto scan = [&](int page, const std::string& name, const std::string& card,
                        const std::vector<std::pair<int, char>>& more = {}) {
    const cv::Mat rendered = render_pdf_page(pdf, page, kScanDpi);
    ASSERT_FALSE(rendered.empty());
    cv::imwrite((folder / "SCANS" / name).string(), filled(rendered, card, more));
  };
  scan(0, "1.png", "555020000 ABCDEABCDEABCDEABCDE");
  // Two digits in ID column 8, two letters at question 3, question 5 blank.
  scan(1, "2.png", "012001001 ABCD EDCBAEDCBAEDCBA", {{8, '5'}, {13, 'D'}});
  cv::imwrite((folder / "SCANS" / "3.png").string(), cv::Mat(1754, 1240, CV_8UC1, cv::Scalar(255)));

  DialogueRun read(folder, {"R", "", "", ""});
  ASSERT_TRUE(read.run(&talscan::run));
  EXPECT_EQ(folder.read("RAW.DOC"), crlf({"555020000 ABCDEABCDEABCDEABCDE", "0120010Y1 ABFD EDCBAEDCBAEDCBA",
                                          "YYYYYYYYY " + std::string(20, 'F')}))
      << read.console.transcript();
  // The two flagged columns of the student's sheet, as PNG pictures.
  EXPECT_EQ(occurrences(folder.read(kScanCheckFile), "src=\"data:image/png;base64,iVBORw0KGgo"), 2);
}

}  // namespace
}  // namespace tal::talscan
