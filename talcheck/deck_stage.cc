#include "talcheck/deck_stage.h"

#include <optional>
#include <string>
#include <utility>

#include "common/console/bye_reply.h"
#include "common/contest/deck.h"
#include "common/program/deck_screens.h"
#include "common/console/hand_over.h"
#include "common/files/typed_name.h"
#include "talcheck/copy_index_stage.h"
#include "talcheck/deck_listing.h"
#include "talcheck/mark_screening.h"
#include "talcheck/screens.h"
#include "talcheck/search_order.h"
#include "talcheck/talcheck.h"

namespace tal::talcheck {

namespace {

// The deck as it stands in the file: the lines as read, a deck of any
// number of answer cards, none at all included.
constexpr LoadOptions kWholeDeck{
    .capacity = CardCapacity::unlimited(), .answer_cards_required = false, .lines_as_read = true};

struct OpenedDeck {
  Deck deck;
  int lines = 0;  // lines in the file: 0 or 1 when it ends before the weight card
};

// The named deck loaded with its listing heading above the item-count
// question, or nothing after a message. A name of another folder, or of no
// regular file, is refused before anything is opened.
std::optional<OpenedDeck> load_named_deck(Session& session, const std::string& name) {
  Console& console = session.console;
  const TypedName typed = typed_name(session.folder, name, session.files);
  if (const std::optional<std::string> refusal = file_name_refusal(typed, name)) {
    show_file_name_refused(console, *refusal);
    return std::nullopt;
  }
  if (typed.leads_to == NameLeadsTo::kNothing) {
    show_file_not_found(console);
    return std::nullopt;
  }
  OpenedDeck opened;
  Deck& deck = opened.deck;
  deck.file_name = name;
  bool heading_shown = false;
  bool asked = false;
  const auto show_heading = [&] {
    if (!heading_shown) show_listing_heading(console, name);
    heading_shown = true;
  };
  // The listing starts once the file opens, so the item-count question
  // comes below its heading; the question's rows are cleared afterwards.
  const LoadResult loaded = load_deck(typed.path, kWholeDeck,
                                      [&](std::string_view count) {
                                        show_heading();
                                        asked = true;
                                        return ask_item_count(console, RepairForm::kClearedBand, count);
                                      },
                                      deck, session.files);
  switch (loaded.outcome) {
    case DeckLoad::kLoaded:
    case DeckLoad::kNoAnswerCards:
      show_heading();
      opened.lines = 2 + deck.card_count();
      return opened;
    case DeckLoad::kTooShort:
      // The listing stops after the last line. A key card was read when it
      // gave an item count or the question was asked for one.
      show_heading();
      opened.lines = asked || deck.last_column != 10 ? 1 : 0;
      return opened;
    case DeckLoad::kNotFound:
      show_file_not_found(console);
      return std::nullopt;
    case DeckLoad::kUnreadable:
      show_file_unreadable(console, name, loaded.reason);
      return std::nullopt;
    case DeckLoad::kTooLarge:
      show_deck_too_large(console, name);
      return std::nullopt;
    case DeckLoad::kEnded:
      hand_over();
  }
  return std::nullopt;
}

OpenedDeck open_deck(Session& session) {
  for (;;) {
    std::string name = ask_deck_name(session.console);
    if (name.empty()) name = kPracticeDeck;
    if (is_exact_bye(name)) hand_over();
    if (std::optional<OpenedDeck> opened = load_named_deck(session, name)) return std::move(*opened);
  }
}

// The key card, the weight card and the first answer card, as far as the
// deck has them.
void list_first_cards(Console& console, const OpenedDeck& opened) {
  const Deck& deck = opened.deck;
  const std::string* first[] = {&deck.key_line, &deck.weight_line, deck.cards.empty() ? nullptr : &deck.cards[0]};
  for (int n = 1; n <= 3 && n <= opened.lines; ++n) {
    show_listing_lines(console, listing_lines(n, *first[n - 1], deck.last_column));
  }
  if (is_bye(ask_continue_after_listing(console))) hand_over();
}

}  // namespace

CardList choose_cards(Session& session, WorkerPool& pool) {
  Console& console = session.console;
  OpenedDeck opened = open_deck(session);
  list_first_cards(console, opened);
  Deck& deck = opened.deck;
  const int read = deck.card_count();
  const std::vector<int> places = screened_places(deck.cards, deck.item_count());
  CardList cards{.file_name = deck.file_name,
                 .key_line = std::move(deck.key_line),
                 .last_column = deck.last_column,
                 .lines = screened_cards(std::move(deck.cards), deck.item_count())};
  show_card_counts(console, read, cards.card_count());
  copy_index_stage(session, cards, places, pool);
  sort_by_id_field(cards, search_order_of(ask_search_order(console)));
  return cards;
}

}  // namespace tal::talcheck
