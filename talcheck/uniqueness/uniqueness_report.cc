/*
 * Turns finished statistics and ranking rows into report text; the only figures computed here are
 * the sums above the average. Numbers pass through picture templates, and the probability word is
 * appended afterwards. A count of 0 switches both the statistics line and the probability column
 * to fixed texts, so heading and rows agree.
 */
#include "talcheck/uniqueness/uniqueness_report.h"

#include "common/text/picture.h"
#include "talcheck/cards/column_text.h"

namespace tal::talcheck {

std::string statistics_line(const UniquenessStatistics& s) {
  if (s.count == 0) return std::string(kNoRareSetLine);
  // Each sum is one single-precision result, as it is stored.
  const float plus1 = s.average + s.deviation;
  // Built from the unrounded average and deviation: 55 and 35.36 print +2 as 126, not the 125 that
  // the printed 55 and 35 suggest.
  const float plus2 = s.average + 2.0f * s.deviation;
  const float plus3 = s.average + 3.0f * s.deviation;
  const float plus4 = s.average + 4.0f * s.deviation;
  return picture("LO:####  HI: ####  AV:####  SD:####  +1: ####  +2: ####  +3: ####  +4: ####",
                 {s.lo, s.hi, s.average, s.deviation, plus1, plus2, plus3, plus4});
}

std::vector<std::string> uniqueness_heading(const UniquenessStatistics& statistics) {
  return {"", "", std::string(15, ' ') + std::string(kUniquenessTitle), "", statistics_line(statistics)};
}

std::vector<std::string> ranking_heading() { return {"", "", std::string(kRankingHeading), ""}; }

std::string_view ranking_word(const RankingRow& row, const UniquenessStatistics& statistics) {
  return statistics.count == 0 ? kNoRareSetWord : probability_word(row.value, statistics);
}

std::string ranking_line(int rank, const RankingRow& row, const CardList& cards,
                         const UniquenessStatistics& statistics) {
  std::string line = picture(" ###  \\       \\  \\       \\  ###  ###   #####",
                             {rank, cards.id_field(row.card), cards.id_field(row.partner), row.card, row.partner,
                              row.value});
  const std::string_view word = ranking_word(row, statistics);
  // A row without a word keeps the template's 44 columns, with no padding up to column 52.
  if (!word.empty()) {
    move_to_column(line, 52);
    line += word;
  }
  return line;
}

}  // namespace tal::talcheck
