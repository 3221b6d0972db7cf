// Answer sheets filled in by a simulated student, for the sheet reader's
// tests and benchmarks: what was done in every column (a clear mark, none,
// an answer changed over an erasure, an erasure alone, a light mark, two
// marks), the pencil that shows it on each bubble, the stray pencil lines
// across the sheet, and what a reader must make of every column. The
// pencil is drawn onto the printed sheet rendered at any resolution; the
// same sheet comes out alike at every one. Everything follows from the
// random generator given, so a seed makes the same sheets again.
#pragma once

#include <cstdint>
#include <opencv2/core.hpp>
#include <random>
#include <string>
#include <vector>

#include "talscan/sheet_code.h"
#include "talscan/sheet_layout.h"

namespace tal::talscan::testing {

// What the student did in one column.
enum class ColumnKind {
  kMarked,   // one clear mark
  kBlank,    // nothing
  kChanged,  // a mark erased, and a clear mark in another bubble
  kErased,   // a mark erased, and nothing else
  kLight,    // one light mark
  kDouble,   // two clear marks
};
inline constexpr int kColumnKinds = 6;
const char* kind_name(ColumnKind kind);

// What a reader must make of a column.
enum class Outcome {
  kClear,     // exactly the expected character (' ' for no mark)
  kMayFlag,   // the expected character, or the failure code
  kMustFlag,  // the failure code
};

struct ExpectedColumn {
  int column = 0;  // card column, 1-9 or 11 on
  ColumnKind kind = ColumnKind::kMarked;
  Outcome outcome = Outcome::kClear;
  char expected = ' ';
  bool stray = false;  // a stray pencil line crosses one of its bubbles
};

enum class Pencil { kMark, kErasure };

// The pencil on one bubble. A mark's darkness is the pencil's where it
// lies and its coverage the share of the bubble it covers; an erasure is
// the residue of a mark rubbed out, and the graphite the eraser smeared
// round it.
struct BubblePencil {
  int column = 0;
  int choice = 0;  // index among the column's choices
  Pencil kind = Pencil::kMark;
  double darkness = 0;
  double coverage = 0;
  std::uint32_t seed = 0;  // its outline, strokes and grain
  double smudge = 0;       // an erasure's smudge round the bubble: its darkness
};

// A thin pencil line across the sheet, in the frame's millimetres.
struct StrayLine {
  std::vector<Point> points;
  double width = 0;
  double darkness = 0;
  std::uint32_t seed = 0;  // its grain
};

struct FilledSheet {
  SheetCode code;
  std::vector<ExpectedColumn> columns;  // as sheet_columns(code.questions)
  std::vector<BubblePencil> pencil;
  std::vector<StrayLine> strays;
};

// How often each thing is done; a column's share left over holds one clear
// mark.
struct FillMix {
  double blank = 0.05;
  double changed = 0.03;
  double erased = 0.02;
  double light = 0.02;
  double doubled = 0.015;
  // In the ID field, where every column holds a digit.
  double id_changed = 0.01;
  double id_light = 0.005;
  double id_doubled = 0.005;
  // Stray lines on a sheet: from none to this many.
  int most_strays = 3;
  // A student's pencil writes a clear mark this dark (the range sheets
  // are drawn from); an erasure leaves this much of black over its bubble.
  double pencil_low = 0.55;
  double pencil_high = 0.95;
  double residue_low = 0.08;
  double residue_high = 0.2;
};

FilledSheet random_sheet(const SheetCode& code, std::mt19937& random, const FillMix& mix = {});

// What the student is to do in one column: the character meant (a digit,
// a letter, or ' ' for none) and how it is marked. For a change or two
// marks the other bubble is drawn at random; a character the column has
// no bubble for leaves it blank.
struct PlannedColumn {
  char mark = ' ';
  ColumnKind kind = ColumnKind::kMarked;
};

// A sheet filled as planned, one entry per column of sheet_columns (the
// ID columns, then the answers; columns past the plan stay blank); the
// pencil and the stray lines are drawn as for random_sheet.
FilledSheet planned_sheet(const SheetCode& code, const std::vector<PlannedColumn>& plan, std::mt19937& random,
                          const FillMix& mix = {});

// The printed sheet as a page image at `dpi`, 8-bit grey.
cv::Mat blank_sheet(const SheetCode& code, double dpi);

// The student's pencil drawn onto a blank sheet's page image made at `dpi`.
void draw_pencil(cv::Mat& page, double dpi, const FilledSheet& sheet);

}  // namespace tal::talscan::testing
