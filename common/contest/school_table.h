// The all-school table "AVERAGE OF ALL SCORES FOR EACH SCHOOL": the scoring
// program writes it into PRINT.FIL and the team graph program reads it back
// by fixed columns, so both sides of that meeting live here.
//
// A row (59 characters) through " \ \   ##   ###.#    ##.#   ###.#   ##.#   ###.#   ##.#   !":
//   cols 2-4 school, 8-9 N, 13-17 / 22-25 % marked mean and SD,
//   29-33 / 37-40 % right mean and SD, 44-48 / 52-55 raw score mean and SD,
//   59 part.
// The reader takes X from columns 12-18 and Y from columns 43-49: the
// # POINTS mean and the SCORE mean with a blank on either side. A school of
// 100 students or more overflows N and shifts the rest of its row two
// columns: the wide columns still hold the whole part of each mean, but its
// tenths fall beyond them, so that school's point is its means cut to whole
// numbers (72.6 gives 72), not rounded.
#pragma once

#include <string>
#include <string_view>

namespace tal {

// Every team table begins with a title that starts with this label.
inline constexpr std::string_view kSchoolTableLabel = "AVERAGE OF ALL SCORES";
// The title the scoring program gives its table.
inline constexpr std::string_view kSchoolTableTitle = "AVERAGE OF ALL SCORES FOR EACH SCHOOL";

struct SchoolTableRow {
  std::string school;  // as text
  long students = 0;
  float marked_mean = 0.0f, marked_deviation = 0.0f;
  float right_mean = 0.0f, right_deviation = 0.0f;
  float score_mean = 0.0f, score_deviation = 0.0f;
  std::string part;  // its first character is printed
};

// The head: the title, the subtitle (the deck stamp in the scoring
// program), a rule, the column headings and a rule; each line ended.
std::string school_table_head(std::string_view title, std::string_view subtitle);
// One row, without its line end.
std::string school_table_row(const SchoolTableRow& row);
// The closing rule, "GRAND AVERAGE: " with the average as a plain real,
// "  TOTAL: " with the student total as a plain integer, and the form-feed
// line.
std::string school_table_foot(float grand_average, long students);

// A row read back: the numeric values of columns 12-18 and 43-49, rounded
// to whole numbers with halves to even (72.5 gives 72, 73.5 gives 74).
struct TeamPoint {
  long x = 0;  // number marked
  long y = 0;  // score
  bool operator==(const TeamPoint&) const = default;
};
TeamPoint team_point(std::string_view row);

// True for the line that ends the rows: an empty line or the closing rule
// (a line beginning with five hyphens).
bool ends_team_rows(std::string_view line);

}  // namespace tal
