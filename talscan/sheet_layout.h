// Where everything stands on an answer sheet. One sheet is one card: nine
// ID columns of bubbles 0-9 (school, test form, test number), then one row
// of bubbles A-E per question. Every position is measured in millimetres
// in the sheet's frame, whose origin is the centre of the top-left
// registration mark, x to the right and y down; the four marks stand at the
// frame's corners. The frame is the same on A4 and Letter paper (only its
// place on the page differs), and a question's row stands where it stands
// whatever the number of questions, so a sheet is read from its four marks
// alone, and the sheet code tells only how many rows to read.
#pragma once

#include <string>
#include <vector>

namespace tal::talscan {

enum class Paper { kA4, kLetter };

struct Point {
  double x = 0;
  double y = 0;
};

struct Rect {
  double x = 0;  // top-left corner
  double y = 0;
  double width = 0;
  double height = 0;
};

// The most questions a sheet holds (the deck's answer field).
inline constexpr int kMostQuestions = 100;
// The layout's version, carried by the sheet code.
inline constexpr int kLayoutVersion = 1;

// The frame: the distance between the registration marks' centres.
inline constexpr double kFrameWidth = 175.0;
inline constexpr double kFrameHeight = 250.0;
// A registration mark: a solid black square of this side.
inline constexpr double kMarkSide = 6.0;
// A bubble: a circle of this diameter.
inline constexpr double kBubbleDiameter = 4.0;
// The ID columns: their bubbles' vertical pitch and the first digit's row.
inline constexpr double kIdPitch = 5.0;
inline constexpr double kIdTop = 42.0;
// The answer rows: 25 to a block, four blocks side by side.
inline constexpr int kRowsPerBlock = 25;
inline constexpr double kAnswerTop = 104.0;
inline constexpr double kAnswerPitch = 5.6;
inline constexpr double kChoicePitch = 6.0;

// The page size of a paper, in millimetres.
Point paper_size(Paper paper);
// Where the frame's origin lies on the page, from its top-left corner.
Point frame_on_page(Paper paper);
// A point of the frame on the page.
Point on_page(Point frame_point, Paper paper);

// The four registration marks' centres: top-left, top-right, bottom-right,
// bottom-left.
std::vector<Point> mark_centres();

// The sheet code's area: its two rows of cells (sheet_code.h).
Rect code_area();

// One card column of the sheet: an ID digit (columns 1-9) or a question
// (column 10 + its number); its bubbles in order, with the characters they
// stand for.
struct SheetColumn {
  int column = 0;
  std::string choices;          // "0123456789" or "ABCDE"
  std::vector<Point> centres;   // one per choice
};

// The ID columns 1-9.
std::vector<SheetColumn> id_columns();
// The answer column of question q (1 to kMostQuestions).
SheetColumn answer_column(int question);
// Every column of a sheet of the given questions: the ID columns, then the
// answers in question order.
std::vector<SheetColumn> sheet_columns(int questions);

// The write-in box above ID column c (1-9), where the student writes the
// digit that the bubbles below it mark.
Rect id_box(int column);
// Where question q's number is printed, left of its row (the text's
// right end and its baseline's middle).
Point question_label(int question);

}  // namespace tal::talscan
