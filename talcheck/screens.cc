#include "talcheck/screens.h"

#include <algorithm>

#include "common/text/card_text.h"
#include "common/text/plain_number.h"
#include "common/text/rules.h"
#include "talcheck/limit_prompt.h"
#include "talcheck/confirmation/pair_lookup.h"
#include "talcheck/uniqueness/uniqueness_report.h"

namespace tal::talcheck {

namespace {

// One rule for each width in use; kCountRule serves both the card count and the search order that
// can follow it on the same screen.
const std::string kTitleRule = hyphens(66);
const std::string kListingRule = hyphens(65);
const std::string kCountRule = hyphens(57);
const std::string kSimilarityRule = hyphens(77);
const std::string kMenuRule = hyphens(28);

// Compares the whole reply, so a longer word such as Reset does not count as a reset.
bool is_reset(const std::string& reply) { return reply == "R" || reply == "r"; }

}  // namespace

void show_title(Console& c) {
  c.clear();
  c.line();
  c.line_at(15, "Verify Independent Marking of Tests");
  c.line();
  c.line(kTitleRule);
  c.line_at(15, "Program Sequence for Talveron Tests");
  c.line(kTitleRule);
  c.line();
  c.line_at(15, "1. Similarity report");
  c.line_at(15, "   Bar graph of answers **");
  c.line();
  c.line_at(15, "2. Uniqueness report");
  c.line();
  c.line_at(15, "3. Confirmation report (from 1 and 2)");
  c.line();
  c.line(kTitleRule);
  c.line_at(5, "** For just the bar graph, skip the Similarity Report.");
  c.line_at(5, "   Similar & Unique can each take from a minute to an hour.");
  c.line(kTitleRule);
  c.line_at(18, "Press <ENTER> key for [sample file].");
  c.line(kTitleRule);
}

std::string ask_deck_name(Console& c) {
  c.line();
  c.tab(5);
  return c.prompt("TEST DATA FILE NAME [TLSAMPLE.DOC] or BYE");
}

void show_file_not_found(Console& c) {
  c.beep();
  c.line("File not found");
}

void show_file_name_refused(Console& c, const std::string& refusal) {
  c.beep();
  c.line(refusal);
}

void show_file_unreadable(Console& c, const std::string& name, const std::string& reason) {
  c.beep();
  c.line("Cannot read " + name + ": " + reason);
}

void show_deck_too_large(Console& c, const std::string& name) {
  c.beep();
  c.line(name + " is far larger than any test deck.");
}

void show_listing_heading(Console& c, const std::string& name) {
  c.clear();
  c.locate(3, 27);
  c.line(name);
  c.line();
  c.line(kListingRule);
  c.line("Line   I.D.                      Answer Field");
  c.line(" #    Field    1...5...10....5...20....5...30....5...40....5...50");
  c.line(kListingRule);
}

void show_listing_lines(Console& c, const std::vector<std::string>& lines) {
  c.line();
  show_lines(c, lines);
}

std::string ask_continue_after_listing(Console& c) {
  c.line();
  c.line(kListingRule);
  c.line();
  c.tab(5);
  return c.prompt("Please press <ENTER> key to continue or enter BYE");
}

// The texts after the numbers begin without a blank, so any gap has to come from plain_integer;
// std::to_string would run number and word together.
void show_card_counts(Console& c, int cards_read, int cards_kept) {
  c.clear();
  c.locate(1, 1);
  c.line(kCountRule);
  c.line_at(24, "CARD COUNT");
  c.line(kCountRule);
  c.line_at(11, plain_integer(cards_read) + "answer cards");
  c.line_at(11, plain_integer(cards_kept) + "cards with 5 or more marks each.");
}

void show_copy_index(Console& c, const std::string& line) {
  // From column 11 when it fits the screen, else broken after the comma
  // before "see" so that no word wraps.
  constexpr std::size_t kRoom = 69;
  if (line.size() <= kRoom) {
    c.line_at(11, line);
    return;
  }
  const std::size_t at = line.rfind(", see ");
  if (at == std::string::npos) {
    c.line(line);
    return;
  }
  c.line(line.substr(0, at + 1));
  c.line_at(11, line.substr(at + 2));
}

// Begins with a rule and without clearing, which closes the card count's box that show_card_counts
// leaves open. The reply is returned for the caller to judge.
std::string ask_search_order(Console& c) {
  c.line(kCountRule);
  c.line();
  c.line();
  c.line();
  c.line(kCountRule);
  c.line_at(23, "SEARCH ORDER");
  c.line(kCountRule);
  c.line();
  c.line("Normal:   Compares lower numbered test cards with higher.");
  c.line();
  c.line("Reverse:  Compares higher numbered test cards with lower.");
  c.line();
  c.line(kCountRule);
  c.line("          One scan generally finds all problem pairing.");
  c.line(kCountRule);
  c.line();
  c.tab(11);
  return c.prompt("[N]ormal or (R)everse Student Number Sort");
}

bool ask_calculate_similarity(Console& c) {
  c.clear();
  c.locate(5, 1);
  c.line();
  c.line_at(16, "Discrimination Limits for Reporting Similarity");
  c.line_at(25, "Between any Two Answer Cards");
  c.line(kScreenRule);
  c.line();
  c.line("GROSS:         Percent of answers on one or both cards marked the same.");
  c.line("NET:           Percent of answers on both cards marked the same.");
  c.line("ANSWER COUNT:  Consider if this number of answers are marked on a card.");
  c.line();
  c.line(kScreenRule);
  // Asks again, further down, until the reply is empty, Y or N in either case, so a mistyped
  // letter starts no long calculation.
  for (;;) {
    c.line();
    c.tab(16);
    const std::string reply = upper_case(c.prompt("Calculate Similarity ([Y], N)"));
    if (reply.empty() || reply == "Y") return true;
    if (reply == "N") return false;
  }
}

// Call it directly after ask_calculate_similarity: it takes the row above the cursor to be that
// question's and overwrites it.
SimilarityLimits ask_similarity_limits(Console& c) {
  // The limits are asked over the question just answered.
  const int row = c.row() - 1;
  c.locate(row, 16);
  // The old question has 29 characters and the new one only 22, so without the blanks its tail
  // would stay visible. 35 also covers six places after it.
  c.print(std::string(35, ' '));
  c.locate(row, 16);
  const int gross = ask_limit(c, "Enter GROSS limit [80]", LimitKind::kPercent);
  c.line();
  c.tab(16);
  // The two blanks after the bracket make this text 22 characters long like the GROSS one, so that
  // the replies line up.
  const int net = ask_limit(c, "Enter NET limit [90]  ", LimitKind::kPercent);
  c.line();
  c.tab(16);
  const int minimum = ask_limit(c, "Enter minimum answer count [10]", LimitKind::kCount);
  const SimilarityLimits limits = limits_with_defaults(gross, net, minimum);
  // Wipes the rows of the three questions, never starting above row 1. The summary then goes to a
  // fixed row and shows the limits being returned, not the replies as typed.
  c.clear_band(std::max(c.row() - 5, 1), c.row());
  c.locate(16, 16);
  c.line("Gross:" + plain_integer(limits.gross) + "    Net:" + plain_integer(limits.net) +
         "    Minimum Answer count:" + plain_integer(limits.minimum_answers));
  return limits;
}

// Only N or n means no; an empty or any other reply accepts the limits.
bool ask_limits_correct(Console& c) {
  c.line();
  c.tab(16);
  return upper_case(c.prompt("Are these correct ([Y], N)")) != "N";
}

void show_similarity_heading(Console& c, const std::vector<std::string>& heading) {
  c.clear();
  c.locate(1, 1);
  // The screen leaves out the file's empty line 4.
  for (std::size_t i = 0; i < heading.size(); ++i) {
    if (i != 3) c.line(heading[i]);
  }
}

// Writes the progress in the top row, then returns the cursor to the listing. The caller must pass
// the row where the next listed pair belongs, or that pair lands on the wrong row.
void show_pair_progress(Console& c, const std::string& progress, int listing_row) {
  c.locate(1, 5);
  c.print(progress);
  c.locate(listing_row, 1);
}

// Also takes A for all, which the prompt does not name. An empty or unknown reply continues with
// the limits as they are.
AfterTen ask_after_ten(Console& c) {
  const std::string reply = c.prompt("(C)ontinue or (R)eset Discrimination Limits");
  if (is_reset(reply)) return AfterTen::kReset;
  return reply == "A" || reply == "a" ? AfterTen::kAll : AfterTen::kContinue;
}

// The rule closes the list in either case; the message is added only when no pair was reported.
void show_similarity_closing(Console& c, int reported) {
  c.line(kSimilarityRule);
  if (reported == 0) {
    c.line("No critical test numbers.");
    c.line();
  }
}

bool ask_reset_at_end(Console& c) {
  c.line();
  return is_reset(c.prompt("[C]ontinue or (R)eset Discrimination Limits"));
}

void show_similarity_finished(Console& c, bool report_started) {
  if (report_started) {
    c.line();
    c.line("Report in SIMILAR.FIL");
  }
  c.line();
}

// An unknown reply clears and redraws the whole menu, so the function returns only with one of the
// three choices.
PlotChoice ask_plot_or_skip(Console& c) {
  for (;;) {
    c.clear();
    c.locate(5, 1);
    c.line_at(27, "PLOT or SKIP ");
    c.line_at(19, kMenuRule);
    c.line_at(20, "Plot answer bar graph  [1]");
    c.line_at(20, "Skip to Uniqueness     (2)");
    c.line_at(20, "BYE                    (3)");
    c.line_at(19, kMenuRule);
    c.line();
    c.tab(19);
    const std::string reply = upper_case(c.prompt("Enter [1], 2, 3, or BYE"));
    if (reply == "B" || reply == "BYE" || reply == "3") return PlotChoice::kBye;
    if (reply == "P" || reply.empty() || reply == "1") return PlotChoice::kPlot;
    if (reply == "2") return PlotChoice::kSkip;
  }
}

void show_converting(Console& c, int cards) {
  c.clear();
  c.locate(2, 1);
  c.line();
  c.line("CONVERTING" + plain_integer(cards) + "TESTS: Wrong A B C D E become a b c d e");
  c.line();
}

// Stays on the current row and writes each number over the last one at column 30. This suits a
// rising count, as a shorter number would leave old digits behind it.
void show_conversion_counter(Console& c, int card) {
  c.locate(c.row(), 30);
  c.print(plain_integer(card));
}

// Returns to column 1 first, so that the line is written over a counter left on the current row.
void show_collating(Console& c, int cards, int items, long long data_points) {
  c.locate(c.row(), 1);
  c.line("Collating" + plain_integer(cards) + "answers to" + plain_integer(items) + "questions =" +
         plain_integer(static_cast<long>(data_points)) + "Data Points");
  c.line();
}

void show_bar_graph_progress(Console& c, int percent) {
  c.locate(c.row(), 31);
  c.print(plain_real(static_cast<float>(percent)) + "%");
}

// The text is 44 characters long from column 1, so it covers the percentage that
// show_bar_graph_progress wrote at column 31.
void show_bar_graph_written(Console& c) {
  c.locate(c.row(), 1);
  c.line("Report in BARGRAPH.FIL  (bar graph of marks)");
}

// BYE stops here just as B does, and any other reply goes on to the uniqueness calculation.
bool ask_stop_with_bar_graph(Console& c) {
  c.line();
  const std::string reply = upper_case(c.prompt("[C]alculate Uniqueness or stop with (B)ar graph"));
  return reply == "B" || reply == "BYE";
}

void show_tabulating(Console& c, int items) {
  c.clear();
  c.locate(5, 1);
  // Printed without ending the row, because show_tabulation_counter writes at column 50 of the row
  // the cursor is on.
  c.print("Tabulating Mark Distribution on" + plain_integer(items) + "questions: ");
}

void show_tabulation_counter(Console& c, int question) {
  c.locate(c.row(), 50);
  c.print(plain_integer(question));
}

UniquenessLimits ask_uniqueness_limits(Console& c) {
  c.clear();
  c.line();
  c.line();
  c.line();
  c.line(kScreenRule);
  c.line_at(22, "Discrimination Limits for Uniqueness");
  c.line(kScreenRule);
  c.line();
  c.line_at(7, "SET LENGTH: The number of questions considered at one time");
  c.line_at(7, "SET COUNT:  The number of tests considered at one time");
  c.line();
  c.line(kScreenRule);
  c.tab(22);
  const int length = ask_limit(c, "Minimum set length [3]", LimitKind::kCount);
  c.line();
  c.tab(22);
  const int count = ask_limit(c, "Maximum set count [5]", LimitKind::kCount);
  c.line();
  // 0, also the empty reply, takes the default; other values stay as typed.
  UniquenessLimits limits;
  // Each limit is replaced on its own: replies of 0 and 8 keep the default length and set the
  // count to 8.
  if (length != 0) limits.min_set_length = length;
  if (count != 0) limits.max_set_count = count;
  return limits;
}

// Overwrites the same place at each call, so nothing may move the cursor to another row between
// calls.
void show_uniqueness_progress(Console& c, const std::string& progress) {
  c.locate(c.row(), 32);
  c.print(progress);
}

void show_uniqueness_statistics(Console& c, const std::string& statistics_line) {
  c.clear();
  c.line();
  c.line_at(16, kUniquenessTitle);
  c.line(kScreenRule);
  c.line(statistics_line);
  c.line(kScreenRule);
}

// The number offered is only shown. Turning an empty reply into that number is left to the caller,
// as it is in ask_report_count.
int ask_list_count(Console& c, int listed) {
  c.line();
  return c.prompt_number("Press <RETURN> for top" + plain_integer(listed) + "tests or Enter the number of tests");
}

// Meant to follow ask_list_count directly. With the cursor on row 21 it goes to row 18 and ends
// it, then puts the heading on row 19 and the rule on row 20, where the prompt stood.
void show_ranking_heading(Console& c) {
  // Over the prompt and the empty line before it.
  c.locate(std::max(c.row() - 3, 1), 1);
  c.line();
  c.line(kRankingHeading);
  c.line(kScreenRule);
}

void show_lines(Console& c, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) c.line(line);
}

int ask_report_count(Console& c, int worded) {
  c.line();
  return c.prompt_number("Enter number of reports [" + std::to_string(worded) + "]");
}

void show_reports_in_confirm(Console& c, int reports) {
  c.line();
  c.line(plain_integer(reports) + " reports in CONFIRM.FIL ");
  c.line();
}

// Only a lone N or n declines; an empty reply or any other text collates.
bool ask_collate(Console& c) {
  const std::string reply = c.prompt("Collate Similar and Unique Reports ([Y], N)");
  return reply != "N" && reply != "n";
}

void show_similar_file_missing(Console& c) { c.line("Could not find Matching Similar File"); }

void show_similar_file_unreadable(Console& c, const std::string& reason) {
  c.beep();
  c.line("Could not read the Similar File: " + reason);
}

void show_no_similar_data(Console& c) { c.line("No Matching Similar File Data"); }

void show_collated_count(Console& c, int collated) {
  c.line();
  c.line(plain_integer(collated) + " reports added to CONFIRM.FIL");
}

// Only E or e goes on to the test numbers; an empty reply, B and BYE all leave.
bool ask_enter_test_numbers(Console& c) {
  c.line();
  return upper_case(c.prompt("(E)nter Test Numbers or [B]ye")) == "E";
}

// Both identifiers come back in one string with the comma still in it, so the caller has to split
// them and recognise BYE.
std::string ask_two_ids(Console& c) {
  c.line();
  return c.prompt("Enter #########,######### or BYE,BYE");
}

void show_two_ids_needed(Console& c) { c.line(kTwoIdsNeeded); }

// The caller's echo serves as the question, so it has to show the identifiers and ask about them
// itself.
bool ask_ids_correct(Console& c, const std::string& echo) {
  c.line();
  return upper_case(c.prompt(echo)) != "N";
}

// The wording relies on the report having just been shown on the screen.
void show_report_added(Console& c) {
  c.line();
  c.line("The above report was added to the CONFIRM.FIL");
}

void show_pair_not_found(Console& c, const std::string& why) {
  c.line();
  c.line(why);
  c.line();
}

}  // namespace tal::talcheck
