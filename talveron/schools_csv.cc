#include "talveron/schools_csv.h"

#include "common/text/card_text.h"
#include "common/files/csv.h"
#include "common/text/picture.h"

namespace tal::talveron {

namespace {

// A value through the table's own field, so the text matches it digit for
// digit (the means "###.#", the deviations "##.#").
CsvValue mean_text(float value) { return csv_number(trimmed(picture("###.#", {value}))); }
CsvValue deviation_text(float value) { return csv_number(trimmed(picture("##.#", {value}))); }

}  // namespace

std::string schools_csv(const std::vector<SchoolTableRow>& rows) {
  CsvTable table({"school", "students", "percent_marked_mean", "percent_marked_sd", "percent_right_mean",
                  "percent_right_sd", "score_mean", "score_sd", "part"});
  for (const SchoolTableRow& r : rows) {
    table.add_row({csv_text(trimmed(r.school)), r.students, mean_text(r.marked_mean),
                   deviation_text(r.marked_deviation), mean_text(r.right_mean), deviation_text(r.right_deviation),
                   mean_text(r.score_mean), deviation_text(r.score_deviation),
                   csv_text(trimmed(columns(r.part, 1, 1)))});
  }
  return table.text();
}

}  // namespace tal::talveron
