#include "common/program/deck_dialogue.h"

#include <optional>

#include "common/console/bye_reply.h"
#include "common/program/deck_screens.h"
#include "common/console/hand_over.h"
#include "common/files/typed_name.h"

namespace tal {

namespace {

// The named deck loaded, ordered and shown; nothing when it cannot be
// scored, after a message. A name of another folder, or of no regular
// file, is refused before anything is opened.
std::optional<ChosenDeck> load_named_deck(Session& session, const DeckDialogue& dialogue, const std::string& name,
                                          WorkerPool& workers) {
  Console& console = session.console;
  const TypedName typed = typed_name(session.folder, name, session.files);
  if (const std::optional<std::string> refusal = file_name_refusal(typed, name)) {
    show_deck_name_refused(console, *refusal);
    return std::nullopt;
  }
  if (typed.leads_to == NameLeadsTo::kNothing) {
    show_deck_not_found(console, name);
    return std::nullopt;
  }
  ChosenDeck chosen;
  chosen.deck.file_name = name;
  const std::filesystem::path& path = typed.path;
  const ItemCountQuestion question = [&](std::string_view count) {
    return ask_item_count(console, dialogue.repair, count);
  };
  const LoadResult loaded =
      dialogue.order_images ? load_deck(path, dialogue.load, question, chosen.deck, chosen.images, session.files)
                            : load_deck(path, dialogue.load, question, chosen.deck, session.files);
  switch (loaded.outcome) {
    case DeckLoad::kLoaded:
      break;
    case DeckLoad::kNotFound:
      show_deck_not_found(console, name);
      return std::nullopt;
    case DeckLoad::kUnreadable:
      show_deck_unreadable(console, name, loaded.reason);
      return std::nullopt;
    case DeckLoad::kTooShort:
      show_deck_too_short(console, name);
      return std::nullopt;
    case DeckLoad::kNoAnswerCards:
      show_no_answer_cards(console, name);
      return std::nullopt;
    case DeckLoad::kTooLarge:
      dialogue.too_large(console, dialogue.load.capacity.cards());
      return std::nullopt;
    case DeckLoad::kEnded:
      hand_over();
  }
  if (dialogue.order_images) {
    dialogue.order_images(chosen.images, workers);
  } else {
    dialogue.order(chosen.deck.cards);
  }
  chosen.weights = build_weights(chosen.deck.weight_line, chosen.deck.last_column, dialogue.weight_prefix);
  dialogue.show_key(console, chosen.deck, chosen.weights);
  // Every score divides by the total item weight.
  if (chosen.weights.total == 0) {
    show_zero_total_weight(console);
    return std::nullopt;
  }
  return chosen;
}

}  // namespace

ChosenDeck choose_deck(Session& session, const DeckDialogue& dialogue, WorkerPool& workers) {
  for (;;) {
    const std::string name = dialogue.ask_name(session.console);
    if (is_bye(name)) hand_over();
    if (std::optional<ChosenDeck> chosen = load_named_deck(session, dialogue, name, workers)) return std::move(*chosen);
  }
}

ChosenDeck choose_deck(Session& session, const DeckDialogue& dialogue) {
  WorkerPool one(1);
  return choose_deck(session, dialogue, one);
}

}  // namespace tal
