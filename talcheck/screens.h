// Every screen of the verification program, in the order the operator
// meets them. Each function draws or asks and returns what was answered;
// what the answers lead to is the stages' business.
#pragma once

#include <string>
#include <vector>

#include "common/console/console.h"
#include "talcheck/similarity/similarity_limits.h"
#include "talcheck/uniqueness/uniqueness_pairs.h"

namespace tal::talcheck {

// The title screen with the program sequence.
void show_title(Console& console);
// The file-name prompt; returns the reply as typed (trimmed).
std::string ask_deck_name(Console& console);
// The named file cannot be opened: a beep and the message; the prompt
// comes again below it.
void show_file_not_found(Console& console);
// A reply that is no name of a deck in this folder (typed_name.h).
void show_file_name_refused(Console& console, const std::string& refusal);
void show_file_unreadable(Console& console, const std::string& name, const std::string& reason);
void show_deck_too_large(Console& console, const std::string& name);

// The deck listing: the deck name and the ruler, then each of the first
// three lines as listing_lines gives them.
void show_listing_heading(Console& console, const std::string& name);
void show_listing_lines(Console& console, const std::vector<std::string>& lines);
// Returns the reply to "Please press <ENTER> key to continue or enter BYE".
std::string ask_continue_after_listing(Console& console);

// The card count: the cards read and those with five marks or more.
void show_card_counts(Console& console, int cards_read, int cards_kept);
// The copy index's line below the counts: the pairs flagged and the report.
void show_copy_index(Console& console, const std::string& line);
// Returns the reply to the search-order prompt.
std::string ask_search_order(Console& console);

// The similarity limits screen. Returns whether to calculate (false skips
// the stage).
bool ask_calculate_similarity(Console& console);
// Asks the three limits over the old prompt, then shows them on one line.
SimilarityLimits ask_similarity_limits(Console& console);
bool ask_limits_correct(Console& console);
// The report's heading on a cleared screen: the file's lines 1 to 9 less
// the empty line 4.
void show_similarity_heading(Console& console, const std::vector<std::string>& heading);
// The progress of card A at the top of the screen; the cursor then goes
// back to column 1 of the listing's row.
void show_pair_progress(Console& console, const std::string& progress, int listing_row);
// The reply at "(C)ontinue or (R)eset" after every ten pairs: R resets the
// limits, A reports the rest without asking again, any other goes on.
enum class AfterTen { kContinue, kAll, kReset };
AfterTen ask_after_ten(Console& console);
// The closing hyphens, with "No critical test numbers." when nothing was
// reported.
void show_similarity_closing(Console& console, int reported);
bool ask_reset_at_end(Console& console);
// Leaving the stage: where the report went, when one was started.
void show_similarity_finished(Console& console, bool report_started);

// The PLOT or SKIP menu until it gets a reply it offers.
enum class PlotChoice { kPlot, kSkip, kBye };
PlotChoice ask_plot_or_skip(Console& console);
void show_converting(Console& console, int cards);
void show_conversion_counter(Console& console, int card);
void show_collating(Console& console, int cards, int items, long long data_points);
void show_bar_graph_progress(Console& console, int percent);
void show_bar_graph_written(Console& console);
// True when the operator stops with the bar graph.
bool ask_stop_with_bar_graph(Console& console);
void show_tabulating(Console& console, int items);
void show_tabulation_counter(Console& console, int question);

// The uniqueness limits screen and its two prompts.
UniquenessLimits ask_uniqueness_limits(Console& console);
// The pair loop's progress after the prompts, where the cursor stands.
void show_uniqueness_progress(Console& console, const std::string& progress);
void show_uniqueness_statistics(Console& console, const std::string& statistics_line);
// The number of ranks to list: the default count, or the number typed.
int ask_list_count(Console& console, int listed);
// The ranking's column heading over the list count's prompt.
void show_ranking_heading(Console& console);
void show_lines(Console& console, const std::vector<std::string>& lines);
// The number of paired reports: 0 (also the empty reply) for the default.
int ask_report_count(Console& console, int worded);

// The confirmation stage.
void show_reports_in_confirm(Console& console, int reports);
bool ask_collate(Console& console);
void show_similar_file_missing(Console& console);
void show_similar_file_unreadable(Console& console, const std::string& reason);
void show_no_similar_data(Console& console);
void show_collated_count(Console& console, int collated);
bool ask_enter_test_numbers(Console& console);
std::string ask_two_ids(Console& console);
void show_two_ids_needed(Console& console);
// Echoes the two parts; true unless the operator answers N.
bool ask_ids_correct(Console& console, const std::string& echo);
void show_report_added(Console& console);
void show_pair_not_found(Console& console, const std::string& why);

}  // namespace tal::talcheck
