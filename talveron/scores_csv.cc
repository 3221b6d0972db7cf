/*
 * Turns ranking entries into CSV rows by cutting fixed columns out of each printed line and
 * trimming them.
 */
#include "talveron/scores_csv.h"

#include "common/text/card_text.h"
#include "common/files/csv.h"

namespace tal::talveron {

std::string scores_csv(const std::vector<RankingEntry>& entries) {
  CsvTable table(
      {"rank", "id", "test", "school", "part", "wrong", "blank", "right", "percent_marked", "percent_right", "score"});
  // The ranking line's fixed columns (see winners.h).
  const auto field = [](const std::string& line, int first, int last) { return trimmed(columns(line, first, last)); };
  for (const RankingEntry& e : entries) {
    const std::string& l = e.line;
    // Values must follow the heading's order, not the line's. The id comes from the entry
    // untrimmed, so its edge blanks survive.
    table.add_row({field(l, 1, 3), e.id, field(l, 7, 9), field(l, 58, 60), field(l, 67, 67), field(l, 12, 14),
                   field(l, 17, 19), field(l, 22, 24), field(l, 28, 30), field(l, 37, 39), field(l, 47, 51)});
  }
  return table.text();
}

}  // namespace tal::talveron
