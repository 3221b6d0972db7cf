#include "talveron/scores_csv.h"

#include "common/text/card_text.h"
#include "common/files/csv.h"

namespace tal::talveron {

std::string scores_csv(const std::vector<RankingEntry>& entries) {
  CsvTable table(
      {"rank", "id", "test", "school", "part", "wrong", "blank", "right", "percent_marked", "percent_right", "score"});
  // The ranking line's fixed columns (see winners.h): the school and the
  // part are the card's columns as punched, the rest numbers.
  const auto field = [](const std::string& line, int first, int last) { return trimmed(columns(line, first, last)); };
  const auto number = [&](const std::string& line, int first, int last) {
    return csv_number(field(line, first, last));
  };
  const auto text = [&](const std::string& line, int first, int last) { return csv_text(field(line, first, last)); };
  for (const RankingEntry& e : entries) {
    const std::string& l = e.line;
    table.add_row({number(l, 1, 3), csv_text(e.id), number(l, 7, 9), text(l, 58, 60), text(l, 67, 67),
                   number(l, 12, 14), number(l, 17, 19), number(l, 22, 24), number(l, 28, 30), number(l, 37, 39),
                   number(l, 47, 51)});
  }
  return table.text();
}

}  // namespace tal::talveron
