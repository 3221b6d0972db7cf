#include "talveron/rankings_stage.h"

#include <string>
#include <utility>
#include <vector>

#include "common/contest/clock.h"
#include "common/files/file_set.h"
#include "common/program/print_file_choice.h"
#include "common/files/text_file.h"
#include "talveron/grouped_scores.h"
#include "talveron/histogram_section.h"
#include "talveron/ranking_table.h"
#include "talveron/school_statistics.h"
#include "talveron/schools_csv.h"
#include "talveron/school_winners.h"
#include "talveron/scores_csv.h"
#include "talveron/screens.h"
#include "talveron/winners.h"

namespace tal::talveron {

namespace {

// A report's text into the stage's set of files; returns the lines as the
// file gets them, for the stages that read a report back.
std::vector<std::string> write_report(FileSet& set, Session& session, const char* name, ReportFile::Mode mode,
                                      const std::string& text) {
  ReportFile file(session.file(name), mode);
  file.print(text);
  std::vector<std::string> lines = split_lines(file.text().joined());
  file.close_into(set);
  session.summary.wrote(name);
  return lines;
}

// The deck name with the time and date of this moment, for a heading.
std::string heading_stamp(const Session& session, const std::string& deck_name) {
  return stamp(deck_name, session.clock, "  ");
}

// WINNER.FIL and the histogram; the answer lines are done with after them.
// Returns the lines of WINNER.FIL.
std::vector<std::string> individual_winners(Session& session, FileSet& set, AuditedDeck deck) {
  show_ranking_started(session.console);
  const std::string winners_stamp = heading_stamp(session, deck.file_name);
  RankedScores ranked = order_by_score(deck);
  const WinnerStatistics stats = single_sum_statistics(ranked.scores);
  const std::vector<RankingEntry> entries = ranking_entries(deck, ranked);
  std::vector<std::string> lines;
  for (const RankingEntry& entry : entries) lines.push_back(entry.line);
  std::vector<std::string> winner_file =
      write_report(set, session, kWinnerFile, ReportFile::Mode::kReplace, winners_report(winners_stamp, lines, stats));
  session.write_beside(set, kScoresCsvFile, scores_csv(entries));
  ranked.cards.clear();
  deck.cards.clear();

  show_stage(session.console, RankingStage::kHistogram);
  write_report(set, session, kPrintFile, ReportFile::Mode::kAppend,
               histogram_section(heading_stamp(session, deck.file_name), ranked.scores, stats));
  return winner_file;
}

// The school stages work on the ranking lines as WINNER.FIL holds them.
void schools(Session& session, FileSet& set, const std::vector<std::string>& winner_file, const std::string& deck_name,
             int card_count) {
  Console& console = session.console;
  show_stage(console, RankingStage::kScoresBySchools);
  std::vector<std::string> table = ranking_table(winner_file, card_count);
  order_by_school(table);
  write_report(set, session, kPrintFile, ReportFile::Mode::kAppend,
               grouped_scores_section(heading_stamp(session, deck_name), table));

  show_stage(console, RankingStage::kSchoolWinners);
  const SchoolWinners winners = school_winners(table);
  for (const std::string& school : winners.without_team) show_no_team_of_three(console, school);
  std::vector<std::string> school_lines = school_lines_of(write_report(
      set, session, kSchoolFile, ReportFile::Mode::kReplace, school_file(heading_stamp(session, deck_name), winners.lines)));
  rank_schools(school_lines);
  write_report(set, session, kSchoolFile, ReportFile::Mode::kAppend, school_ranking_section(school_lines));

  show_stage(console, RankingStage::kAllSchoolStatistics);
  const AllSchoolStatistics statistics = all_school_statistics(table);
  write_report(set, session, kPrintFile, ReportFile::Mode::kAppend,
               all_school_section(heading_stamp(session, deck_name), statistics, card_count));
  session.write_beside(set, kSchoolsCsvFile, schools_csv(statistics.rows));
}

}  // namespace

void rank_and_report(Session& session, AuditedDeck deck) {
  const std::string deck_name = deck.file_name;
  const int card_count = deck.card_count();
  // WINNER.FIL, SCHOOL.FIL, their spreadsheets and the stages' sections of
  // PRINT.FIL are one set of files: all new, or all as they were.
  FileSet set(session.files);
  const std::vector<std::string> winner_file = individual_winners(session, set, std::move(deck));
  schools(session, set, winner_file, deck_name, card_count);
  set.commit();
  show_data_files_generated(session.console);
}

}  // namespace tal::talveron
