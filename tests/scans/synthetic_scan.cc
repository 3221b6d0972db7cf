// The simulated student: one pencil for the whole sheet (its darkness and
// how fully the student fills a bubble vary a little from mark to mark),
// a column's kind drawn by the mix, and the few stray lines a hand leaves
// crossing the bubbles.
#include "tests/scans/synthetic_scan.h"

#include <algorithm>
#include <cmath>

#include "talscan/scan_pages.h"
#include "talscan/sheet_printing.h"
#include "tests/scans/pencil_marks.h"
#include "tests/scans/random_draws.h"

namespace tal::talscan::testing {

namespace {

constexpr double kPi = 3.14159265358979323846;

// The student's pencil: how dark it writes and how fully the bubbles are
// filled.
struct Student {
  double darkness = 0;
  double coverage = 0;
};

BubblePencil clear_mark(std::mt19937& random, const Student& student, int column, int choice) {
  return {column,
          choice,
          Pencil::kMark,
          std::clamp(student.darkness * uniform(random, 0.92, 1.06), 0.0, 0.97),
          std::clamp(student.coverage + uniform(random, -0.1, 0.1), 0.7, 1.0),
          static_cast<std::uint32_t>(random())};
}

// A mark whose darkness times coverage is 0.3 to 0.45: a faint pencil over
// the whole bubble, or a dark one over part of it.
BubblePencil light_mark(std::mt19937& random, int column, int choice) {
  const double level = uniform(random, 0.3, 0.45);
  double darkness = 0;
  double coverage = 0;
  if (chance(random, 0.5)) {
    coverage = uniform(random, 0.75, 1.0);
    darkness = level / coverage;
  } else {
    darkness = uniform(random, 0.6, 0.8);
    coverage = level / darkness;
  }
  return {column, choice, Pencil::kMark, darkness, coverage, static_cast<std::uint32_t>(random())};
}

// What is left of a mark rubbed out, the smudge's share within the bubble
// (about four fifths of its darkness) included.
BubblePencil erasure(std::mt19937& random, const FillMix& mix, int column, int choice) {
  const double level = uniform(random, mix.residue_low, mix.residue_high);
  const double smudge = uniform(random, 0.02, 0.05);
  const double coverage = uniform(random, 0.85, 1.0);
  return {column,
          choice,
          Pencil::kErasure,
          (level - 0.8 * smudge) / coverage,
          coverage,
          static_cast<std::uint32_t>(random()),
          smudge};
}

ColumnKind drawn_kind(std::mt19937& random, bool id, const FillMix& mix) {
  const double shares[] = {0,
                           id ? 0.0 : mix.blank,
                           id ? mix.id_changed : mix.changed,
                           id ? 0.0 : mix.erased,
                           id ? mix.id_light : mix.light,
                           id ? mix.id_doubled : mix.doubled};
  double draw = uniform(random, 0, 1);
  for (int kind = 1; kind < kColumnKinds; ++kind) {
    if (draw < shares[kind]) return static_cast<ColumnKind>(kind);
    draw -= shares[kind];
  }
  return ColumnKind::kMarked;
}

int other_choice(std::mt19937& random, int choices, int taken) {
  const int other = uniform_int(random, 0, choices - 2);
  return other >= taken ? other + 1 : other;
}

// The pencil of what the student did in a column, on its bubble `first`
// (and `second`, the erased or the other marked one), and what a reader
// must make of it.
ExpectedColumn pencil_column(std::mt19937& random, const SheetColumn& column, ColumnKind kind, int first, int second,
                             const Student& student, const FillMix& mix, std::vector<BubblePencil>& pencil) {
  const char code = column.column <= 9 ? 'Y' : 'F';
  const char letter = column.choices[static_cast<std::size_t>(first)];
  ExpectedColumn expected{column.column, kind, Outcome::kClear, ' ', false};
  switch (expected.kind) {
    case ColumnKind::kMarked:
      pencil.push_back(clear_mark(random, student, column.column, first));
      expected.expected = letter;
      break;
    case ColumnKind::kBlank:
      break;
    case ColumnKind::kChanged:
      pencil.push_back(erasure(random, mix, column.column, second));
      pencil.push_back(clear_mark(random, student, column.column, first));
      expected.expected = letter;
      break;
    case ColumnKind::kErased:
      pencil.push_back(erasure(random, mix, column.column, first));
      break;
    case ColumnKind::kLight:
      pencil.push_back(light_mark(random, column.column, first));
      expected.outcome = Outcome::kMayFlag;
      expected.expected = letter;
      break;
    case ColumnKind::kDouble:
      pencil.push_back(clear_mark(random, student, column.column, first));
      pencil.push_back(clear_mark(random, student, column.column, second));
      expected.outcome = Outcome::kMustFlag;
      expected.expected = code;
      break;
  }
  return expected;
}

// The column's kind and bubbles drawn by the mix.
ExpectedColumn fill_column(std::mt19937& random, const SheetColumn& column, const Student& student, const FillMix& mix,
                           std::vector<BubblePencil>& pencil) {
  const int choices = static_cast<int>(column.choices.size());
  const int first = uniform_int(random, 0, choices - 1);
  const int second = other_choice(random, choices, first);
  const ColumnKind kind = drawn_kind(random, column.column <= 9, mix);
  return pencil_column(random, column, kind, first, second, student, mix, pencil);
}

// A slightly bent line of 15 to 70 mm somewhere over the ID field and the
// answers, kept off the marks and the sheet code.
StrayLine stray_line(std::mt19937& random) {
  const Point start{uniform(random, 10, 165), uniform(random, 45, 240)};
  const double angle = uniform(random, 0, 2 * kPi);
  const double length = uniform(random, 15, 70);
  const double bend = uniform(random, -0.15, 0.15);
  StrayLine line{{}, uniform(random, 0.3, 0.6), uniform(random, 0.3, 0.6), static_cast<std::uint32_t>(random())};
  constexpr int kPoints = 6;
  for (int i = 0; i < kPoints; ++i) {
    const double a = angle + bend * i;
    const Point& last = line.points.empty() ? start : line.points.back();
    const double step = line.points.empty() ? 0 : length / (kPoints - 1);
    line.points.push_back(
        {std::clamp(last.x + std::cos(a) * step, 5.0, 170.0), std::clamp(last.y + std::sin(a) * step, 40.0, 245.0)});
  }
  return line;
}

double distance_to_segment(Point p, Point a, Point b) {
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  const double length2 = dx * dx + dy * dy;
  const double t = length2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0, 1.0) : 0.0;
  return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

bool crosses(const StrayLine& line, const SheetColumn& column) {
  for (const Point& centre : column.centres) {
    for (std::size_t i = 1; i < line.points.size(); ++i) {
      if (distance_to_segment(centre, line.points[i - 1], line.points[i]) < kBubbleDiameter / 2 + line.width / 2) {
        return true;
      }
    }
  }
  return false;
}

}  // namespace

const char* kind_name(ColumnKind kind) {
  switch (kind) {
    case ColumnKind::kMarked:
      return "one mark";
    case ColumnKind::kBlank:
      return "blank";
    case ColumnKind::kChanged:
      return "erased, marked again";
    case ColumnKind::kErased:
      return "erased";
    case ColumnKind::kLight:
      return "light mark";
    case ColumnKind::kDouble:
      return "two marks";
  }
  return "?";
}

// The stray lines of a sheet, and the columns they cross.
void add_strays(FilledSheet& sheet, const std::vector<SheetColumn>& columns, std::mt19937& random, const FillMix& mix) {
  const int strays = uniform_int(random, 0, std::max(0, mix.most_strays));
  for (int i = 0; i < strays; ++i) sheet.strays.push_back(stray_line(random));
  for (std::size_t i = 0; i < columns.size(); ++i) {
    for (const StrayLine& line : sheet.strays)
      sheet.columns[i].stray = sheet.columns[i].stray || crosses(line, columns[i]);
  }
}

FilledSheet random_sheet(const SheetCode& code, std::mt19937& random, const FillMix& mix) {
  FilledSheet sheet{code, {}, {}, {}};
  const Student student{uniform(random, mix.pencil_low, mix.pencil_high), uniform(random, 0.75, 1.0)};
  const std::vector<SheetColumn> columns = sheet_columns(code.questions);
  for (const SheetColumn& column : columns) {
    sheet.columns.push_back(fill_column(random, column, student, mix, sheet.pencil));
  }
  add_strays(sheet, columns, random, mix);
  return sheet;
}

FilledSheet planned_sheet(const SheetCode& code, const std::vector<PlannedColumn>& plan, std::mt19937& random,
                          const FillMix& mix) {
  FilledSheet sheet{code, {}, {}, {}};
  const Student student{uniform(random, mix.pencil_low, mix.pencil_high), uniform(random, 0.75, 1.0)};
  const std::vector<SheetColumn> columns = sheet_columns(code.questions);
  for (std::size_t i = 0; i < columns.size(); ++i) {
    const SheetColumn& column = columns[i];
    const PlannedColumn planned = i < plan.size() ? plan[i] : PlannedColumn{' ', ColumnKind::kBlank};
    const std::size_t at = column.choices.find(planned.mark);
    ColumnKind kind = planned.kind;
    if (at == std::string::npos) kind = ColumnKind::kBlank;
    const int first = at == std::string::npos ? 0 : static_cast<int>(at);
    const int second = other_choice(random, static_cast<int>(column.choices.size()), first);
    sheet.columns.push_back(pencil_column(random, column, kind, first, second, student, mix, sheet.pencil));
  }
  add_strays(sheet, columns, random, mix);
  return sheet;
}

cv::Mat blank_sheet(const SheetCode& code, double dpi) {
  return render_pdf_page(sheets_pdf(code, 1, DateTime{2025, 3, 14, 9, 0, 0}), 0, dpi);
}

void draw_pencil(cv::Mat& page, double dpi, const FilledSheet& sheet) {
  const double scale = dpi / 25.4;
  const Point frame = frame_on_page(sheet.code.paper);
  // A pixel's centre stands half a pixel in from its corner.
  const cv::Point2d origin = cv::Point2d(frame.x, frame.y) * scale - cv::Point2d(0.5, 0.5);
  const std::vector<SheetColumn> columns = sheet_columns(sheet.code.questions);
  for (const BubblePencil& pencil : sheet.pencil) {
    const std::size_t index = static_cast<std::size_t>(pencil.column <= 9 ? pencil.column - 1 : pencil.column - 2);
    const Point& centre = columns[index].centres[static_cast<std::size_t>(pencil.choice)];
    draw_bubble_pencil(page, scale, origin + cv::Point2d(centre.x, centre.y) * scale, pencil);
  }
  for (const StrayLine& line : sheet.strays) draw_stray_line(page, scale, origin, line);
}

}  // namespace tal::talscan::testing
