#include "talscan/sheet_reading.h"

#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

#include "tests/scans/synthetic_scan.h"

namespace tal::talscan {
namespace {

constexpr double kDpi = 200;

cv::Point page_pixel(Point frame, Paper paper) {
  const Point at = on_page(frame, paper);
  return {static_cast<int>(at.x * kDpi / 25.4), static_cast<int>(at.y * kDpi / 25.4)};
}

TEST(SheetReading, ASheetWhoseCodeIsLostIsNotReadButFlaggedWhole) {
  // A sheet of 30 questions whose code a student covered: the page is not
  // read on four dark squares alone; the fallback count gives the line.
  const SheetCode code{kLayoutVersion, 30, Paper::kA4};
  cv::Mat page = testing::blank_sheet(code, kDpi);
  const Rect area = code_area();
  cv::rectangle(page, page_pixel({area.x - 1, area.y - 1}, code.paper),
                page_pixel({area.x + area.width + 1, area.y + area.height + 1}, code.paper), cv::Scalar(0), cv::FILLED);
  const SheetReading reading = read_sheet(page, 25);
  EXPECT_TRUE(reading.found);
  EXPECT_FALSE(reading.code.has_value());
  EXPECT_EQ(reading.questions, 25);
  EXPECT_EQ(reading.card, unread_card(25));
  EXPECT_EQ(reading.reason, "the sheet code could not be read");
  ASSERT_EQ(reading.flagged.size(), 1u);
  EXPECT_EQ(reading.flagged[0].crop_png.substr(1, 3), "PNG");
}

TEST(SheetReading, ASheetScannedSidewaysIsReadAsUpright) {
  const SheetCode code{kLayoutVersion, 12, Paper::kLetter};
  cv::Mat page = testing::blank_sheet(code, kDpi);
  for (const cv::RotateFlags turn : {cv::ROTATE_90_CLOCKWISE, cv::ROTATE_90_COUNTERCLOCKWISE, cv::ROTATE_180}) {
    cv::Mat turned;
    cv::rotate(page, turned, turn);
    const SheetReading reading = read_sheet(turned);
    ASSERT_TRUE(reading.code.has_value()) << turn;
    EXPECT_EQ(reading.code->questions, 12);
    EXPECT_EQ(reading.code->paper, Paper::kLetter);
    EXPECT_EQ(reading.card, std::string(22, ' ')) << turn;
    EXPECT_TRUE(reading.flagged.empty());
  }
}

TEST(SheetReading, NothingOnAnEmptyOrUndecodedPage) {
  EXPECT_EQ(read_sheet(cv::Mat()).reason, "the page could not be decoded");
  const SheetReading white = read_sheet(cv::Mat(2339, 1654, CV_8UC1, cv::Scalar(255)));
  EXPECT_FALSE(white.found);
  EXPECT_EQ(white.reason, "no answer sheet found on the page");
  EXPECT_EQ(unread_card(3), "YYYYYYYYY FFF");
}

}  // namespace
}  // namespace tal::talscan
