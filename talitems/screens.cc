/*
 * Draws the program's dialogue on a Console and turns the operator's replies into a file name or a
 * yes or no. Progress is split in two: one function prints a fixed label, and a partner then
 * rewrites a number at a set column of the current row. The partners therefore rely on the cursor
 * still being on the label's row.
 */
#include "talitems/screens.h"

#include <algorithm>

#include "common/text/card_text.h"
#include "common/program/deck_screens.h"
#include "common/console/hand_over.h"
#include "common/text/picture.h"
#include "common/text/plain_number.h"
#include "common/text/rules.h"
#include "talitems/score_plot.h"

namespace tal::talitems {

namespace {

// Blanks rows first..last of a finished dialogue (never above the screen).
void clear_rows(Console& console, int first, int last) { console.clear_band(std::max(first, 1), last); }

// Just "N" or "n" declines; an empty reply takes the bracketed default, yes.
bool declined(const std::string& reply) { return upper_case(reply) == "N"; }

}  // namespace

void show_title(Console& c) {
  c.clear();
  c.locate(2, 12);
  c.line("Item Analysis, Histogram, and Graph of Individual Scores");
  c.line(kScreenRule);
}

std::string ask_deck_name(Console& c) {
  c.clear();
  c.locate(3, 31);
  c.line("TEST DATA FILE NAME");
  c.line();
  c.line(kScreenRule);
  c.line_at(19, "Please see/enter practice file: TLSAMPLE.DOC");
  c.line(kScreenRule);
  c.line_at(21, "Press <ENTER> key for suggested example.");
  c.line(kScreenRule);
  // The hints are drawn first, then the cursor goes back up to row 11 for the prompt.
  c.locate(11, 20);
  std::string name = c.prompt("TEST DATA FILE NAME");
  if (name.empty()) name = "TLSAMPLE.DOC";
  return name;
}

void show_out_of_string_space(Console& c, int /*capacity*/) {
  c.line();
  c.line();
  c.line("Out of String Space.");
  c.line("Test deck is too large.");
  c.beep();
  c.pause(3);
  // The function is declared noreturn, so hand_over must not come back.
  hand_over();
}

void show_key_and_weights(Console& c, const Deck& deck, const Weights& weights) {
  // The fourth argument selects another overload, so this does not call itself.
  show_key_and_weights(c, deck, weights, {true, 6, 1, "    "});
}

void show_scoring(Console& c, int card_count) {
  c.line();
  c.print("SCORING" + plain_integer(card_count) + "TESTS:");
}

void show_card_counter(Console& c, int card, int card_count) {
  // With 2,350 cards the counter shows 100, 200 and so on to 2300, then 2350.
  if (card_count > 1000 && card % 100 != 0 && card != card_count) return;
  c.locate(c.row(), 20);
  c.print(plain_integer(card));
}

void show_ranking(Console& c) {
  c.line();
  c.line();
  c.print("Ranking Scores");
}

void show_histogram(Console& c) {
  const int row = c.row();
  c.clear_band(row, row);
  c.locate(row, 1);
  c.print("HISTOGRAM");
}

bool ask_item_analysis(Console& c, int item_count) {
  c.locate(c.row(), 1);
  if (declined(c.prompt("ITEM ANALYSIS  ([Y], N)"))) return false;
  // The row is read after the prompt, so the cleared band is counted back from where the reply
  // left the cursor.
  const int r = c.row();
  clear_rows(c, r - 2, r);
  c.locate(r - 2, 1);
  c.line();
  c.print(plain_integer(item_count) + " QUESTIONS BEING ANALYZED");
  return true;
}

void show_item_progress(Console& c, int item) {
  c.locate(c.row(), 33);
  c.print(plain_integer(item));
}

bool ask_score_plot(Console& c) {
  c.locate(c.row(), 1);
  const bool plot = !declined(c.prompt("WANT ALL CONTEST SCORES PLOTTED ([Y], N)"));
  const int r = c.row();
  clear_rows(c, r - 2, r);
  // On yes the cursor stays inside the cleared band for the progress line; on no it goes to the
  // row above the band.
  c.locate(plot ? r - 1 : r - 3, 1);
  return plot;
}

void show_plot_range(Console& c, int highest) {
  c.print("Plotting Scores High:" + plain_integer(highest) + " to Low:");
}

void show_plot_progress(Console& c, int score) {
  c.locate(c.row(), 35);
  // Plotted scores count down, so the fixed three-character field is needed to wipe the old digit
  // when 100 gives way to 99.
  c.print(picture("###", {score}));
}

void show_graph_template_unusable(Console& c, const GraphTemplateFile& file) {
  c.beep();
  c.line(graph_template_fault(file, kGraphTemplateFile, "THE GRAPH TEMPLATE", "NO SCORE PLOT"));
  c.press_enter();
}

}  // namespace tal::talitems
