// The scoring program's run from the opening screen to the hand-over.
#include <string>
#include <vector>

#include "common/contest/card_scoring.h"
#include "common/text/card_text.h"
#include "common/contest/deck.h"
#include "common/program/deck_dialogue.h"
#include "common/console/hand_over.h"
#include "common/text/numeric.h"
#include "common/program/print_file_choice.h"
#include "common/files/text_file.h"
#include "talveron/answer_sheet.h"
#include "talveron/audit.h"
#include "talveron/rankings_stage.h"
#include "talveron/audited_deck.h"
#include "talveron/screens.h"
#include "talveron/talveron.h"

namespace tal::talveron {

namespace {

// The file-name screen until a deck that can be scored is loaded, in
// test-number order with its weights.
ChosenDeck choose_scored_deck(Session& session) {
  static constexpr DeckDialogue kDialogue{
      .load = {.capacity = CardCapacity(kMostScoredCards)},
      .weight_prefix = "000000000 ",
      .ask_name = ask_deck_name,
      .order = order_by_test_number,
      .show_key = show_key_and_weights,
      .too_large = show_deck_too_large,
  };
  return choose_deck(session, kDialogue);
}

// AUDIT.CSV, and the audit's findings for the summary the menu shows.
void keep_audit(Session& session, const TestNumberAudit& audit, const std::vector<int>& lower_case_tests) {
  session.write_beside(kAuditCsvFile, audit_csv(audit, lower_case_tests));
  for (std::string& note : audit_notes(audit, lower_case_tests, kSummaryWidth - 2)) session.summary.note(std::move(note));
}

// Scores every card in test-number order, showing the audit on the screen
// and appending each card's answer sheet to PRINT.FIL.
AuditedDeck score_and_audit(Session& session, Deck deck, const Weights& weights) {
  Console& console = session.console;
  ReportFile print = ReportFile::append(session.file(kPrintFile), session.files);
  print.print(answer_sheets_heading(stamp(deck.file_name, session.clock, "  ")));
  show_audit_heading(console, deck.card_count());

  AuditedDeck scored;
  scored.file_name = deck.file_name;
  scored.percent_factor = percent_factor(weights.total);
  TestNumberAudit audit;
  std::vector<int> lower_case_tests;
  scored.scores = score_cards(deck.cards, deck.key_line, weights, deck.last_column,
                              [&](int, const std::string& card, const CardScore& score) {
                                const int t = test_number_of(card);
                                console.print(audit.entry(t));
                                print.print(answer_sheet(card, t, score));
                                scored.test_numbers.push_back(t);
                                if (has_lower_case_marks(card, deck.last_column)) lower_case_tests.push_back(t);
                              });
  print.form_feed();
  print.close();
  session.summary.wrote(kPrintFile);
  keep_audit(session, audit, lower_case_tests);
  scored.cards = std::move(deck.cards);
  scored.duplicates = audit.duplicates();
  return scored;
}

}  // namespace

void run(Session& session) {
  Console& console = session.console;
  show_opening(console);
  choose_print_file(session, ChoiceForm::kScoring);
  ChosenDeck chosen = choose_scored_deck(session);
  AuditedDeck scored = score_and_audit(session, std::move(chosen.deck), chosen.weights);
  if (scored.duplicates > 0) {
    show_duplicates_stop(console, scored.duplicates);
    hand_over();
  }
  rank_and_report(session, std::move(scored));
  hand_over();
}

}  // namespace tal::talveron
