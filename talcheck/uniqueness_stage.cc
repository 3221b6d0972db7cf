#include "talcheck/uniqueness_stage.h"

#include <algorithm>
#include <string>
#include <utility>

#include "common/text/tee_output.h"
#include "talcheck/pair_progress.h"
#include "talcheck/report_output.h"
#include "talcheck/screens.h"
#include "talcheck/talcheck.h"
#include "talcheck/uniqueness/unique_csv.h"
#include "talcheck/uniqueness/uniqueness_report.h"

namespace tal::talcheck {

namespace {

constexpr int kDefaultListed = 15;
constexpr int kStatedRows = 500;

// UNIQUE.CSV, every row of the ranking, goes with CONFIRM.FIL: it is
// streamed into the same set, put in place when the hand-over writes the
// report, and dropped with it when the input ends first.
void keep_ranking_spreadsheet(Session& session, const CardList& cards, const UniquenessAnalysis& analysis) {
  ReportFile csv = session.open_report(kUniqueCsvFile, WriteMode::kReplace);
  csv.stream_into(session.open_reports.streamed(session.files));
  csv.write_bytes(unique_csv_header());
  int rank = 0;
  for (const RankingRow& row : analysis.ranking()) {
    csv.write_bytes(unique_csv_record(cards, ++rank, row, analysis.statistics()));
  }
}

// The statistics, the ranking list and its count of worded rows.
int list_ranking(Session& session, ReportFile& confirm, const CardList& cards, const UniquenessAnalysis& analysis) {
  Console& console = session.console;
  const UniquenessStatistics& statistics = analysis.statistics();
  show_uniqueness_statistics(console, statistics_line(statistics));
  print_lines(confirm, uniqueness_heading(statistics));
  const int rows = cards.card_count();
  const int default_count = std::min(rows, kDefaultListed);
  const int listed = listed_count(ask_list_count(console, default_count), default_count, rows);
  print_lines(confirm, ranking_heading());
  show_ranking_heading(console);
  TeeOutput both(console, confirm);
  for (int r = 1; r <= listed; ++r) both.line(ranking_line(r, listed_row(analysis.ranking(), r), cards, statistics));
  keep_ranking_spreadsheet(session, cards, analysis);
  return worded_rows(analysis.ranking(), listed, statistics);
}

}  // namespace

int listed_count(int reply, int default_count, int rows) {
  const int asked = reply != 0 ? reply : default_count;
  return std::min(asked, std::max(rows, kStatedRows));
}

int report_count(int reply, int worded, int rows) { return reply == 0 ? worded : std::min(reply, rows); }

UniquenessResult uniqueness_stage(Session& session, const CardList& cards, const AnswerCodes& codes,
                                  const ConvertedDeck& converted, WorkerPool& pool) {
  Console& console = session.console;
  const UniquenessLimits limits = ask_uniqueness_limits(console);
  UniquenessResult result{UniquenessAnalysis(cards, codes, limits, pool),
                          session.open_report(kConfirmFile, WriteMode::kReplace)};
  // The paired reports of a large deck run to hundreds of megabytes: the
  // report goes to its temporary file as it grows.
  result.confirm.stream_into(session.open_reports.streamed(session.files));
  // The whole loop runs at once, so its progress shows once it is done.
  if (cards.card_count() >= 2) {
    show_uniqueness_progress(console, pair_progress(cards.card_count() - 1, cards.card_count()));
  }
  const int worded = list_ranking(session, result.confirm, cards, result.analysis);
  const int reports = report_count(ask_report_count(console, worded), worded, cards.card_count());
  const UniquenessFindings findings = result.analysis.findings(cards, converted.answer_strings, converted.marks);
  for (int r = 1; r <= reports; ++r) {
    const RankingRow row = listed_row(result.analysis.ranking(), r);
    show_and_write(console, result.confirm,
                   paired_report(findings, {.card = row.card, .partner = row.partner, .value = row.value,
                                            .report_number = r},
                                 session.clock.now()));
  }
  result.reports = std::max(reports, 0);
  return result;
}

}  // namespace tal::talcheck
