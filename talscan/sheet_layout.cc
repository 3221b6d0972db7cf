#include "talscan/sheet_layout.h"

namespace tal::talscan {

namespace {

// The ID field is three groups of three columns (school, test form, test
// number) with a wider gap between groups, so that a student sees where a
// group ends.
constexpr double kIdLeft = 8.0;
constexpr double kIdColumnPitch = 6.0;
constexpr double kIdGroupGap = 3.0;
constexpr double kBlockLeft = 12.0;
constexpr double kBlockPitch = 44.0;

double id_x(int column) {
  const int index = column - 1;
  return kIdLeft + index * kIdColumnPitch + (index / 3) * kIdGroupGap;
}

double answer_y(int question) { return kAnswerTop + ((question - 1) % kRowsPerBlock) * kAnswerPitch; }
double block_x(int question) { return kBlockLeft + ((question - 1) / kRowsPerBlock) * kBlockPitch; }

}  // namespace

Point paper_size(Paper paper) { return paper == Paper::kA4 ? Point{210.0, 297.0} : Point{215.9, 279.4}; }

Point frame_on_page(Paper paper) {
  const Point page = paper_size(paper);
  return {(page.x - kFrameWidth) / 2, (page.y - kFrameHeight) / 2};
}

Point on_page(Point frame_point, Paper paper) {
  const Point origin = frame_on_page(paper);
  return {origin.x + frame_point.x, origin.y + frame_point.y};
}

std::vector<Point> mark_centres() {
  return {{0, 0}, {kFrameWidth, 0}, {kFrameWidth, kFrameHeight}, {0, kFrameHeight}};
}

Rect code_area() { return {142.0, 8.0, 28.0, 7.0}; }

std::vector<SheetColumn> id_columns() {
  std::vector<SheetColumn> columns;
  for (int column = 1; column <= 9; ++column) {
    SheetColumn id{column, "0123456789", {}};
    for (int digit = 0; digit < 10; ++digit) id.centres.push_back({id_x(column), kIdTop + digit * kIdPitch});
    columns.push_back(std::move(id));
  }
  return columns;
}

SheetColumn answer_column(int question) {
  SheetColumn answer{10 + question, "ABCDE", {}};
  for (int choice = 0; choice < 5; ++choice) {
    answer.centres.push_back({block_x(question) + choice * kChoicePitch, answer_y(question)});
  }
  return answer;
}

std::vector<SheetColumn> sheet_columns(int questions) {
  std::vector<SheetColumn> columns = id_columns();
  for (int question = 1; question <= questions; ++question) columns.push_back(answer_column(question));
  return columns;
}

Rect id_box(int column) {
  const double side = 5.0;
  return {id_x(column) - side / 2, kIdTop - 8.5, side, 6.0};
}

Point question_label(int question) { return {block_x(question) - 3.5, answer_y(question)}; }

}  // namespace tal::talscan
