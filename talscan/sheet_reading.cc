// Reading one page: the marks, the orientation and sheet code, then every
// column's bubbles judged on the sheet's own levels.
#include "talscan/sheet_reading.h"

#include <algorithm>
#include <cmath>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include "talscan/column_marks.h"
#include "talscan/registration_marks.h"
#include "talscan/sheet_view.h"

namespace tal::talscan {

namespace {

// A bubble's darkness is measured inside its printed ring, which a mark
// covers whether or not it strays past it.
constexpr double kInnerRadius = kBubbleDiameter / 2 * 0.72;
// A code cell is filled when its middle is darker than this.
constexpr double kCodeCellDark = 0.45;

// The sheet code read from a view, if the view shows one.
std::optional<SheetCode> code_of(const SheetView& view) {
  std::uint16_t bits = 0;
  const std::vector<Point> cells = code_cell_centres();
  for (int bit = 0; bit < kCodeBits; ++bit) {
    if (view.square_darkness(cells[static_cast<std::size_t>(bit)], kCodeCellSide * 0.6) > kCodeCellDark) {
      bits = static_cast<std::uint16_t>(bits | (1u << bit));
    }
  }
  return parse_sheet_code(bits);
}

// The marks in the sheet's order when the first of them is its
// bottom-right mark.
MarkQuad turned_half_round(const MarkQuad& marks) { return {marks[2], marks[3], marks[0], marks[1]}; }

// The rectangle round a column's bubbles shown for a flagged column, with
// the question number or the ID box beside it.
Rect column_area(const SheetColumn& column) {
  const Point first = column.centres.front();
  const Point last = column.centres.back();
  const double r = kBubbleDiameter / 2 + 1.5;
  if (column.column <= 9) return {first.x - r, first.y - 10.5, 2 * r, last.y - first.y + 10.5 + r};
  return {first.x - r - 7.5, first.y - r, last.x - first.x + 2 * r + 7.5, 2 * r};
}

void read_columns(const SheetView& view, int questions, SheetReading& reading) {
  const std::vector<SheetColumn> columns = sheet_columns(questions);
  std::vector<ColumnDarkness> measured;
  for (const SheetColumn& column : columns) {
    ColumnDarkness darkness{column.column, column.choices, {}};
    for (const Point& centre : column.centres) darkness.darkness.push_back(view.disc_darkness(centre, kInnerRadius));
    measured.push_back(std::move(darkness));
  }
  const SheetMarks marks = judge_marks(measured);
  reading.threshold = marks.threshold;
  reading.card.assign(static_cast<std::size_t>(questions > 0 ? 10 + questions : 9), ' ');
  for (std::size_t i = 0; i < columns.size(); ++i) {
    const int column = columns[i].column;
    reading.card[static_cast<std::size_t>(column - 1)] = marks.columns[i].read;
    if (!marks.columns[i].why.empty()) {
      reading.flagged.push_back({column, marks.columns[i].why, view.crop_png(column_area(columns[i]))});
    }
  }
}

// The page as a picture small enough for the check page.
std::string page_png(const cv::Mat& grey) {
  constexpr double kShownWidth = 700;
  cv::Mat shown;
  const double scale = std::min(1.0, kShownWidth / grey.cols);
  cv::resize(grey, shown, cv::Size(), scale, scale, cv::INTER_AREA);
  std::vector<unsigned char> png;
  cv::imencode(".png", shown, png);
  return {png.begin(), png.end()};
}

}  // namespace

SheetReading read_sheet(const cv::Mat& grey, int fallback_questions) {
  SheetReading reading;
  const std::optional<MarkQuad> found = find_registration_marks(grey);
  if (!found) {
    reading.reason = grey.empty() ? "the page could not be decoded" : "no answer sheet found on the page";
    return reading;
  }
  reading.found = true;
  MarkQuad marks = *found;
  SheetView view(grey, marks);
  std::optional<SheetCode> code = code_of(view);
  if (!code) {
    const MarkQuad turned = turned_half_round(marks);
    SheetView turned_view(grey, turned);
    if (std::optional<SheetCode> turned_code = code_of(turned_view)) {
      marks = turned;
      view = std::move(turned_view);
      code = turned_code;
    }
  }
  reading.code = code;
  reading.questions = code ? code->questions : fallback_questions;
  const cv::Point2f top = marks[1] - marks[0];
  reading.rotation = std::atan2(top.y, top.x) * 180.0 / 3.14159265358979323846;
  reading.dpi = std::hypot(top.x, top.y) / kFrameWidth * 25.4;
  if (!code) {
    // Without its code the sheet's place on the page is not confirmed: four
    // dark squares of a badly skewed photo may not be its marks. Nothing is
    // read from it; the operator types the line from the page shown whole.
    reading.reason = "the sheet code could not be read";
    reading.card = unread_card(reading.questions);
    reading.flagged.push_back({1, "the sheet code could not be read: the whole line is to be typed", page_png(grey)});
    return reading;
  }
  read_columns(view, reading.questions, reading);
  return reading;
}

std::string unread_card(int questions) {
  return std::string(9, 'Y') + ' ' + std::string(static_cast<std::size_t>(questions > 0 ? questions : 0), 'F');
}

}  // namespace tal::talscan
