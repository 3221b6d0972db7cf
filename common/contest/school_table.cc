/*
 * Writes the table's head, rows and foot and reads two means back from a row by position alone, so
 * the row template and the columns in team_point must change together.
 */
#include "common/contest/school_table.h"

#include "common/text/card_text.h"
#include "common/text/numeric.h"
#include "common/text/picture.h"
#include "common/text/plain_number.h"

namespace tal {

namespace {

constexpr std::string_view kRowTemplate = " \\ \\   ##   ###.#    ##.#   ###.#   ##.#   ###.#   ##.#   !";
const std::string kRule(63, '-');

}  // namespace

std::string school_table_head(std::string_view title, std::string_view subtitle) {
  // Both rules here would also pass ends_team_rows, so a reader must be past the second one before
  // it tests lines for the end.
  return std::string(11, ' ') + std::string(title) + "\n" + std::string(13, ' ') + std::string(subtitle) + "\n" +
         kRule + "\n" + "SCHOOL  N  # POINTS   SD   % RIGHT   SD    SCORE    SD   PART\n" + kRule + "\n";
}

std::string school_table_row(const SchoolTableRow& row) {
  return picture_in_columns(kRowTemplate, {row.school, row.students, row.marked_mean, row.marked_deviation,
                                           row.right_mean, row.right_deviation, row.score_mean, row.score_deviation,
                                           row.part});
}

std::string school_table_foot(float grand_average, long students) {
  return kRule + "\n" + "GRAND AVERAGE: " + plain_real(grand_average) + "  TOTAL: " + plain_integer(students) +
         "\n\f\n";
}

TeamPoint team_point(std::string_view row) {
  return {rounded_value(columns(row, 12, 18)), rounded_value(columns(row, 43, 49))};
}

// The template starts each written row with a blank, so no such row can be taken for the closing
// rule.
bool ends_team_rows(std::string_view line) { return line.empty() || line.starts_with("-----"); }

}  // namespace tal
