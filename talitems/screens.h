// Every screen of the item analysis program, in the order the operator
// meets them.
#pragma once

#include <string>

#include "common/console/console.h"
#include "common/contest/deck.h"
#include "common/contest/graph_template.h"

namespace tal::talitems {

// The program's title at the top of the screen.
void show_title(Console& console);

// Asks for the test deck; an empty reply names the practice deck.
std::string ask_deck_name(Console& console);

// More answer cards than the card table holds; the program then hands over
// to the menu program.
[[noreturn]] void show_out_of_string_space(Console& console, int capacity);

// The deck name, the answer key and item weights, with the item count, the
// informational count and the total item weight.
void show_key_and_weights(Console& console, const Deck& deck, const Weights& weights);

// The scoring line, and the card counter that overwrites itself on it:
// card `card` of `card_count`. A deck of up to 1,000 cards shows every
// number; a larger one every hundredth and its last, since the numbers of
// a large deck pass faster than anyone can read them and writing each one
// would take a terminal longer than the scoring.
void show_scoring(Console& console, int card_count);
void show_card_counter(Console& console, int card, int card_count);

void show_ranking(Console& console);
// Replaces the ranking line by "HISTOGRAM".
void show_histogram(Console& console);


// Asks whether to analyse the items; on yes, replaces the question by the
// line that shows the item count and the item being analysed.
bool ask_item_analysis(Console& console, int item_count);
void show_item_progress(Console& console, int item);

// Asks whether to plot the scores and clears the question away; leaves the
// cursor where the plot's progress line goes.
bool ask_score_plot(Console& console);
void show_plot_range(Console& console, int highest);
void show_plot_progress(Console& console, int score);

// The graph template is missing or short: no plot is made. Waits for
// <ENTER>.
void show_graph_template_unusable(Console& console, const GraphTemplateFile& file);

}  // namespace tal::talitems
