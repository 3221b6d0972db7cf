#include "common/program/deck_screens.h"

#include "common/text/card_text.h"
#include "common/text/plain_number.h"
#include "common/text/rules.h"

namespace tal {

void show_deck_not_found(Console& c, const std::string& name) {
  c.line();
  c.line("COULD NOT FIND " + name);
  c.pause(2);
}

void show_deck_name_refused(Console& c, const std::string& refusal) {
  c.line();
  c.beep();
  c.line(refusal);
  c.pause(2);
}

void show_deck_unreadable(Console& c, const std::string& name, const std::string& reason) {
  c.line();
  c.line("COULD NOT READ " + name + ": " + reason);
  c.pause(2);
}

void show_deck_too_short(Console& c, const std::string& name) {
  c.line();
  c.beep();
  c.line(name + " DOES NOT HOLD AN ANSWER KEY CARD AND AN ITEM WEIGHT CARD.");
  c.pause(3);
}

void show_no_answer_cards(Console& c, const std::string& name) {
  c.line();
  c.beep();
  c.line(name + " HOLDS NO ANSWER CARDS.");
  c.pause(3);
}

void show_zero_total_weight(Console& c) {
  c.line();
  c.beep();
  c.line("The item weights add up to 0: no card can be scored.");
  c.line("Please correct the item weight card or choose another deck.");
  c.line();
  c.press_enter();
}

std::string ask_item_count(Console& c, RepairForm form, std::string_view count_columns) {
  const int first_row = c.row();
  const std::string count = trimmed(count_columns);
  c.line();
  c.beep();
  c.line("Error on Answer Key Card.");
  c.line(count.empty() ? "The Total Number of Questions is Missing (columns 4-6)."
                       : "The Total Number of Questions (columns 4-6) is " + count + ", not 1 or more.");
  c.line("Please correct this error or start again.");
  c.line();
  c.line("Enter Correct Total Number of Questions");
  std::string reply = c.prompt("or press <ENTER> key to end program");
  if (!reply.empty() && form == RepairForm::kClearedBand) {
    c.clear_band(first_row, c.row());
    c.locate(first_row, 1);
  }
  return reply;
}

void show_key_and_weights(Console& c, const Deck& deck, const Weights& weights, const KeyScreenForm& form) {
  const std::string dashes = hyphens(50);
  c.clear();
  c.line();
  if (form.deck_name_line) {
    c.tab(20);
    c.line(deck.file_name);
    c.line();
  }
  c.tab(form.title_column);
  c.line("ANSWER KEY AND INDIVIDUAL ITEM WEIGHTS");
  c.line(dashes);
  c.line("1...5...10....5...20....5...30....5...40....5...50");
  // Item n stands in column n + 10 of both texts: columns 11-60 are items 1-50 and columns 61-110
  // are items 51-100. The rulers are 50 characters wide to match, so a change to either range must
  // change its ruler too.
  c.line(columns(deck.key_line, 11, 60));
  c.line(columns(weights.text, 11, 60));
  c.line();
  c.line("....5...60....5...70....5...80....5...90....5..100");
  c.line(columns(deck.key_line, 61, 110));
  c.line(columns(weights.text, 61, 110));
  c.line(dashes);
  c.line();
  c.tab(form.totals_column);
  c.line(plain_integer(deck.item_count()) + " ANSWERS  (" + plain_integer(weights.informational) +
         " INFORMATIONAL)" + form.totals_gap + "TOTAL ITEM WEIGHT =" + plain_integer(weights.total));
}

}  // namespace tal
