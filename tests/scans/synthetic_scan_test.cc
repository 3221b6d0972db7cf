// The synthetic scans are the ground truth of the reader's accuracy: these
// tests hold them to what they claim (the mix of column kinds, the pencil
// levels of each kind, the geometry and coding of the distortions) and the
// scoring to its rules.
#include "tests/scans/synthetic_scan.h"

#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

#include "tests/scans/scan_distortion.h"
#include "tests/scans/sheet_comparison.h"

namespace tal::talscan::testing {
namespace {

const SheetCode kSheet{kLayoutVersion, 100, Paper::kA4};

// The pencil's darkness over a bubble's whole disc: the share of the
// printed page's light it takes away.
double pencil_over(const cv::Mat& page, const cv::Mat& blank, double dpi, Point centre) {
  const double scale = dpi / 25.4;
  const Point at = on_page(centre, kSheet.paper);
  const cv::Point2d middle(at.x * scale - 0.5, at.y * scale - 0.5);
  const int reach = static_cast<int>(kBubbleDiameter * scale);
  const cv::Rect box(static_cast<int>(middle.x) - reach, static_cast<int>(middle.y) - reach, 2 * reach, 2 * reach);
  cv::Mat disc = cv::Mat::zeros(box.size(), CV_8UC1);
  cv::circle(disc, cv::Point(static_cast<int>((middle.x - box.x) * 16), static_cast<int>((middle.y - box.y) * 16)),
             static_cast<int>(kBubbleDiameter / 2 * scale * 16), cv::Scalar(255), cv::FILLED, cv::LINE_8, 4);
  cv::Mat filled;
  cv::Mat printed;
  page(box).convertTo(filled, CV_32F);
  blank(box).convertTo(printed, CV_32F);
  const cv::Mat taken = 1 - filled / (printed + 1e-3);
  return cv::mean(taken, disc)[0];
}

TEST(SyntheticScan, ASeedMakesTheSameSheetAndScanAgain) {
  const cv::Mat blank = blank_sheet(kSheet, 150);
  std::vector<cv::Mat> scans;
  for (int run = 0; run < 2; ++run) {
    std::mt19937 random(42);
    const FilledSheet sheet = random_sheet(kSheet, random);
    cv::Mat page = blank.clone();
    draw_pencil(page, 150, sheet);
    Distortion phone;
    phone.rotation = 3;
    phone.perspective = 0.02;
    phone.margin = 0.05;
    phone.noise = 5;
    phone.jpeg_quality = 60;
    scans.push_back(distorted(page, 150, varied(phone, random), random));
  }
  ASSERT_EQ(scans[0].size(), scans[1].size());
  EXPECT_EQ(cv::norm(scans[0], scans[1], cv::NORM_INF), 0);
}

TEST(SyntheticScan, ColumnKindsComeInTheMixsSharesWithTheirTruth) {
  std::mt19937 random(3);
  const FillMix mix;
  std::array<int, kColumnKinds> answers{};
  std::array<int, kColumnKinds> ids{};
  int answer_columns = 0;
  int id_columns = 0;
  for (int n = 0; n < 300; ++n) {
    const FilledSheet sheet = random_sheet(kSheet, random, mix);
    ASSERT_EQ(sheet.columns.size(), 109u);
    for (const ExpectedColumn& column : sheet.columns) {
      const bool id = column.column <= 9;
      (id ? ids : answers)[static_cast<std::size_t>(column.kind)]++;
      (id ? id_columns : answer_columns)++;
      const char code = id ? 'Y' : 'F';
      switch (column.kind) {
        case ColumnKind::kBlank:
        case ColumnKind::kErased:
          EXPECT_EQ(column.expected, ' ');
          EXPECT_EQ(column.outcome, Outcome::kClear);
          break;
        case ColumnKind::kDouble:
          EXPECT_EQ(column.expected, code);
          EXPECT_EQ(column.outcome, Outcome::kMustFlag);
          break;
        default:
          EXPECT_NE(column.expected, ' ');
          EXPECT_NE(column.expected, code);
      }
    }
  }
  const auto share = [](int count, int of) { return static_cast<double>(count) / of; };
  const auto at = [](ColumnKind kind) { return static_cast<std::size_t>(kind); };
  EXPECT_NEAR(share(answers[at(ColumnKind::kMarked)], answer_columns), 0.865, 0.01);
  EXPECT_NEAR(share(answers[at(ColumnKind::kBlank)], answer_columns), mix.blank, 0.005);
  EXPECT_NEAR(share(answers[at(ColumnKind::kChanged)], answer_columns), mix.changed, 0.004);
  EXPECT_NEAR(share(answers[at(ColumnKind::kErased)], answer_columns), mix.erased, 0.003);
  EXPECT_NEAR(share(answers[at(ColumnKind::kLight)], answer_columns), mix.light, 0.003);
  EXPECT_NEAR(share(answers[at(ColumnKind::kDouble)], answer_columns), mix.doubled, 0.003);
  EXPECT_EQ(ids[at(ColumnKind::kBlank)] + ids[at(ColumnKind::kErased)], 0);
  EXPECT_NEAR(share(ids[at(ColumnKind::kMarked)], id_columns), 0.98, 0.01);
}

// On a clean page, the pencil over each bubble is as dark as its kind says:
// clear marks well above light ones, light ones above erasures, nothing
// where nothing was drawn.
TEST(SyntheticScan, PencilOverEveryBubbleIsAsDarkAsItsKind) {
  constexpr double kDpi = 200;
  const cv::Mat blank = blank_sheet(kSheet, kDpi);
  std::mt19937 random(8);
  const std::vector<SheetColumn> columns = sheet_columns(kSheet.questions);
  FillMix mix;
  mix.most_strays = 0;
  for (int n = 0; n < 6; ++n) {
    const FilledSheet sheet = random_sheet(kSheet, random, mix);
    cv::Mat page = blank.clone();
    draw_pencil(page, kDpi, sheet);
    std::set<std::pair<int, int>> pencilled;
    for (const BubblePencil& pencil : sheet.pencil) {
      const std::size_t index = static_cast<std::size_t>(pencil.column <= 9 ? pencil.column - 1 : pencil.column - 2);
      pencilled.insert({pencil.column, pencil.choice});
      const double level =
          pencil_over(page, blank, kDpi, columns[index].centres[static_cast<std::size_t>(pencil.choice)]);
      if (pencil.kind == Pencil::kErasure) {
        EXPECT_GT(level, 0.06);
        EXPECT_LT(level, 0.22);
      } else if (sheet.columns[index].kind == ColumnKind::kLight) {
        EXPECT_GT(level, 0.28);
        EXPECT_LT(level, 0.5);
      } else {
        EXPECT_GT(level, 0.35) << "column " << pencil.column;
      }
    }
    for (const SheetColumn& column : columns) {
      for (std::size_t choice = 0; choice < column.centres.size(); ++choice) {
        if (pencilled.count({column.column, static_cast<int>(choice)})) continue;
        EXPECT_LT(pencil_over(page, blank, kDpi, column.centres[choice]), 0.01) << "column " << column.column;
      }
    }
  }
}

// The centre of the dark pixels within a window of an image.
cv::Point2d dark_centre(const cv::Mat& image, cv::Rect window) {
  const cv::Moments m = cv::moments(image(window) < 100, true);
  return {window.x + m.m10 / m.m00, window.y + m.m01 / m.m00};
}

TEST(ScanDistortion, PutsThePaperWhereItIsTurnedAndShiftedAndCodesItsGreys) {
  // A page of 100 by 150 px at 254 dpi (10 px a millimetre) with a dark
  // square round pixel (20, 30) and a mid-grey band.
  cv::Mat page(150, 100, CV_8UC1, cv::Scalar(255));
  cv::rectangle(page, cv::Rect(15, 25, 11, 11), cv::Scalar(0), cv::FILLED);
  page(cv::Rect(0, 100, 100, 40)).setTo(128);
  std::mt19937 random(1);
  struct Case {
    Distortion distortion;
    cv::Point2d square;
    cv::Size image;
  };
  Distortion shifted;
  shifted.shift = {2, -1};
  Distortion upside_down;
  upside_down.upside_down = true;
  Distortion framed;  // a photo: the paper in the middle of a dark table
  framed.margin = 0.1;
  framed.background = 60;
  const Case cases[] = {
      {shifted, {40, 20}, {100, 150}}, {upside_down, {80, 120}, {100, 150}}, {framed, {30, 45}, {120, 180}}};
  for (const Case& c : cases) {
    const cv::Mat scan = distorted(page, 254, c.distortion, random);
    ASSERT_EQ(scan.size(), c.image);
    const cv::Point2d found = dark_centre(scan, cv::Rect(cv::Point(c.square) - cv::Point(12, 12), cv::Size(25, 25)));
    EXPECT_NEAR(found.x, c.square.x, 0.6);
    EXPECT_NEAR(found.y, c.square.y, 0.6);
  }
  // A bilevel scan holds black and white alone; dithering keeps a grey's
  // share of black.
  for (const Bilevel bilevel : {Bilevel::kThreshold, Bilevel::kDither}) {
    Distortion coded;
    coded.bilevel = bilevel;
    const cv::Mat scan = distorted(page, 254, coded, random);
    EXPECT_EQ(cv::countNonZero((scan > 0) & (scan < 255)), 0);
    const double band = cv::mean(scan(cv::Rect(5, 105, 90, 30)))[0];
    EXPECT_NEAR(band, bilevel == Bilevel::kDither ? 128 : 255, bilevel == Bilevel::kDither ? 12 : 0);
  }
}

TEST(SheetComparison, CountsRightFlaggedAndWrongByKindAndOutcome) {
  FilledSheet sheet;
  sheet.code = {kLayoutVersion, 6, Paper::kA4};
  sheet.columns = {{1, ColumnKind::kMarked, Outcome::kClear, '3', false},
                   {11, ColumnKind::kMarked, Outcome::kClear, 'A', true},
                   {12, ColumnKind::kBlank, Outcome::kClear, ' ', false},
                   {13, ColumnKind::kLight, Outcome::kMayFlag, 'C', false},
                   {14, ColumnKind::kDouble, Outcome::kMustFlag, 'F', false},
                   {15, ColumnKind::kErased, Outcome::kClear, ' ', false},
                   {16, ColumnKind::kChanged, Outcome::kClear, 'E', false}};
  struct Case {
    const char* card;
    int wrong, doubles_missed, clear_flagged, flagged;
  };
  const Case cases[] = {
      {"300000000 A CF E", 0, 0, 0, 0},  // every column right
      {"300000000 A FF E", 0, 0, 0, 1},  // the light mark flagged: right too
      {"300000000 FFCF F", 0, 0, 3, 3},  // sure columns flagged
      {"Y00000000 A CB E", 1, 1, 1, 1},  // two marks read as one
      {"300000000 B CFBE", 2, 0, 0, 0},  // a wrong letter, an erasure read
      {"300000000 A CFF", 1, 0, 1, 1},   // an erasure flagged; the card cut short
      {"F00000000 A CF E", 1, 0, 0, 0},  // the answers' code in the ID field
  };
  for (const Case& c : cases) {
    const SheetScore score = compare(sheet, c.card);
    EXPECT_EQ(score.wrong_unflagged(), c.wrong) << c.card;
    EXPECT_EQ(score.doubles_missed(), c.doubles_missed) << c.card;
    EXPECT_EQ(score.clear_flagged(), c.clear_flagged) << c.card;
    EXPECT_EQ(score.total().flagged, c.flagged) << c.card;
    EXPECT_EQ(score.total().columns, 7);
    EXPECT_EQ(score.clear_columns(), 5);
  }
  SheetScore both = compare(sheet, "300000000 B CF E");
  both += compare(sheet, "300000000 A CF E");
  EXPECT_EQ(both.sheets, 2);
  EXPECT_EQ(both.strays.columns, 2);
  EXPECT_EQ(both.strays.wrong, 1);
}

}  // namespace
}  // namespace tal::talscan::testing
