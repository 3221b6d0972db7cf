// The paired uniqueness report: one pair of cards side by side under a
// question ruler, how rare each shared mark is, the rare sets they share,
// and the cards related to the pair. It goes into CONFIRM.FIL and onto the
// screen at once; above 50 questions the screen shows questions 1 to 50
// only, so the report comes as two lists of lines.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/contest/clock.h"
#include "talcheck/cards/card_list.h"
#include "talcheck/bar_graph/mark_distribution.h"
#include "talcheck/uniqueness/ranking_mentions.h"
#include "talcheck/uniqueness/ranking_row.h"
#include "talcheck/uniqueness/run_index.h"
#include "talcheck/uniqueness/uniqueness_pairs.h"
#include "talcheck/uniqueness/uniqueness_statistics.h"

namespace tal::talcheck {

// What every paired report of a run reads.
struct UniquenessFindings {
  const CardList& cards;
  const std::vector<std::string>& converted;  // slots 0 .. N
  const MarkDistribution& marks;
  const RunIndex& index;
  UniquenessLimits limits;
  const UniquenessStatistics& statistics;
  const std::vector<RankingRow>& ranking;  // sorted, highest value first
  const RankingMentions& mentions;         // of the ranking's rows
  // The statistics through their picture, the same in every report.
  std::string statistics_line;
};

struct PairedRequest {
  int card = 1;                        // C, 1 .. N
  int partner = 0;                     // P, 0 .. N; 0 = no partner (the key is shown)
  std::optional<std::int32_t> value;   // the pair's ranking value; none when not ranked
  int report_number = 0;
  bool collation = false;              // the caller writes the opening lines itself
};

struct PairedReportLines {
  std::vector<std::string> file;
  std::vector<std::string> screen;
};

PairedReportLines paired_report(const UniquenessFindings& findings, const PairedRequest& request,
                                const DateTime& at);

// The same two forms as text, for reports by the thousand: each line of the
// file's form ended with CR LF as the file has it, each of the screen's with
// "\n", appended to what the texts already hold.
struct PairedReportText {
  std::string file;
  std::string screen;
};

void append_paired_report(const UniquenessFindings& findings, const PairedRequest& request, const DateTime& at,
                          PairedReportText& out);

}  // namespace tal::talcheck
