/*
 * Writes the fixed texts of the scoring dialogue to the console it is given and reads the
 * operator's replies. Nothing is kept between calls; what links the later screens is the position
 * of the cursor. show_ranking_started leaves it on an unfinished row, show_stage rewrites the
 * current row from column 1, and show_data_files_generated blanks that row before it lists the
 * files, so these belong in that order.
 */
#include "talveron/screens.h"

#include "common/text/card_text.h"
#include "common/program/deck_screens.h"
#include "common/text/plain_number.h"
#include "common/text/rules.h"

namespace tal::talveron {

void show_opening(Console& c) {
  c.clear();
  c.line_at(30, "TALVERON SCORING");
  c.line_at(20, "(Random Guessing to Winning Scholar)");
  c.line(kScreenRule);
  c.line_at(3, "MAXIMUM: 500 STUDENTS in 100 SCHOOLS or Groups Selecting from 100 QUESTIONS.");
  c.line(kScreenRule);
  c.line_at(5, "REQUIRED:  ANSWER KEY AND ITEM WEIGHT AS FIRST AND SECOND CARDS IN DECK.");
  c.line(kScreenRule);
  c.line();
  // Columns count from 1 on all three cards: 11-110 are the 100 positions, so item n stands in
  // column n + 10.
  c.line_at(5, "KEY CARD:     1-3 = 555, 4-6 = total number of items to score, 7-9 = 000");
  c.line_at(19, "10 blank");
  c.line_at(19, "11-110  100 answer positions as blank, A, B, C, D, or E");
  c.line();
  c.line_at(5, "WEIGHT CARD:  1-3 = 666, 4-6 = 000, 7-9 = 000");
  c.line_at(19, "10 blank");
  c.line_at(19, "11-110.  Blank = 0, A = 1, B = 2, C = 3, D = 4, E = 5");
  c.line_at(19, "(Blank a bad item or to tabulate an information item)");
  c.line();
  c.line_at(5, "ANSWER CARD:  1-3 School or Group, 4-6 Test form, 7-9 test number");
  c.line_at(19, "10 blank");
  c.line_at(19, "11-110  100 answer positions as blank, A, B, C, D, or E");
  c.line();
  c.line(kScreenRule);
  c.line();
  c.tab(5);
  c.press_enter();
}

std::string ask_deck_name(Console& c) {
  c.clear();
  c.locate(3, 31);
  c.line("TEST DATA FILE NAME");
  c.line(kScreenRule);
  c.line_at(20, "Please see/enter practice file: TLSAMPLE.DOC");
  c.line(kScreenRule);
  c.line_at(24, "Press <ENTER> key for [sample] file.");
  c.line(kScreenRule);
  c.locate(10, 15);
  std::string name = c.prompt("TEST DATA FILE NAME");
  if (name.empty()) name = "TLSAMPLE.DOC";
  return name;
}

// Reads no reply: control returns by itself after the pause, so the next scripted reply still
// belongs to the file-name prompt.
void show_deck_too_large(Console& c, int capacity) {
  c.line();
  c.beep();
  c.line("Test deck is too large.");
  c.line("At most " + std::to_string(capacity) + " answer cards can be scored.");
  c.pause(3);
}

void show_key_and_weights(Console& c, const Deck& deck, const Weights& weights) {
  // The fourth argument picks the overload that takes a layout; without it this function would
  // call itself.
  show_key_and_weights(c, deck, weights, {false, 7, 10, "   "});
}

void show_audit_heading(Console& c, int card_count) {
  c.line();
  c.tab(28);
  // plain_integer puts a space on both sides of the number, which is why TESTS has none in front:
  // 60 gives "SCORING  60 TESTS".
  c.line("SCORING " + plain_integer(card_count) + "TESTS");
  c.line();
  c.line(kScreenRule);
  c.line_at(10, "TEST NUMBER AUDIT:     [-0-] = missing     [<-=] = duplicate");
  c.line(kScreenRule);
}

void show_duplicates_stop(Console& c, int duplicates) {
  c.line();
  c.line();
  c.line(plain_integer(duplicates) + "duplicate number(s).");
  c.line("Please correct and start again.");
  c.line();
  c.press_enter();
}

void show_ranking_started(Console& c) {
  c.line();
  c.line(kScreenRule);
  c.line();
  // print leaves the row open, so the first stage text can replace this one.
  c.print("RANKING WINNERS");
}

namespace {

// Each text covers the one before it on the progress line.
const char* stage_text(RankingStage stage) {
  switch (stage) {
    case RankingStage::kHistogram:
      return "HISTOGRAM              ";
    case RankingStage::kScoresBySchools:
      return "SCORES BY SCHOOLS";
    case RankingStage::kSchoolWinners:
      // Three trailing blanks bring this to the 17 characters of SCORES BY SCHOOLS; without them
      // the end of that text would stay visible.
      return "SCHOOL WINNERS   ";
    case RankingStage::kAllSchoolStatistics:
      return "ALL SCHOOL STATISTICS";
  }
  return "";
}

}  // namespace

void show_stage(Console& c, RankingStage stage) {
  // Works on whatever row the cursor is on: once a school's line has ended the row, the next stage
  // text starts on the new one.
  c.locate(c.row(), 1);
  c.print(stage_text(stage));
}

void show_no_team_of_three(Console& c, const std::string& school) {
  c.line_at(18, "****** " + school + " HAS NO TEAM OF THREE ******");
}

void show_data_files_generated(Console& c) {
  c.locate(c.row(), 1);
  // The 25 blanks are enough to cover the 21 characters of ALL SCHOOL STATISTICS.
  c.line(std::string(25, ' '));
  c.line();
  c.line(kScreenRule);
  c.line_at(26, "DATA FILES GENERATED");
  c.line(kScreenRule);
  c.line_at(18, "WINNER.FIL   individual winners");
  c.line_at(18, "SCHOOL.FIL   school (or group) winners");
  c.line_at(18, "PRINT.FIL    accumulation of all other tables");
  c.line_at(18, "SCORES.CSV   individual scores for a spreadsheet");
  c.line_at(18, "SCHOOLS.CSV  all-school statistics for a spreadsheet");
  c.line_at(18, "AUDIT.CSV    test number audit: missing, duplicate, lower case");
  c.line(kScreenRule);
  c.line();
  c.tab(20);
  c.press_enter();
}

}  // namespace tal::talveron
