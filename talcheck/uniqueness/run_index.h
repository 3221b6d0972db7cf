// How many cards of the deck give the same answers as a card on a run of
// questions, found without rescanning the deck. For every start question the
// cards are kept in the order of their answers from that question on, with
// the number of leading questions each card has in common with the card
// before it. The cards that share a run of a given length with a card then
// stand next to it in that order, and walking its neighbours finds them.
#pragma once

#include <cstdint>
#include <vector>

#include "talcheck/cards/answer_codes.h"
#include "talcheck/cards/worker_share.h"

namespace tal::talcheck {

class RunIndex {
 public:
  explicit RunIndex(const AnswerCodes& codes);
  // The same, its columns built on the share's workers.
  RunIndex(const AnswerCodes& codes, WorkerShare workers);

  // The cards (the card itself included) whose questions start .. start +
  // length - 1 equal the card's, counted up to cap + 1: a result above cap
  // means "more than cap".
  int sharers(int card, int start, int length, int cap) const;

  // Calls visit(x) for every card x sharing the run with the card (the card
  // itself included), in no particular order.
  template <class Visit>
  void for_each_sharer(int card, int start, int length, Visit visit) const {
    const Column& column = columns_[static_cast<std::size_t>(start - 1)];
    const int at = column.position[static_cast<std::size_t>(card - 1)];
    visit(card);
    for (int i = at; i > 0 && column.common[static_cast<std::size_t>(i)] >= length; --i) {
      visit(column.order[static_cast<std::size_t>(i - 1)]);
    }
    for (int i = at + 1; i < cards_ && column.common[static_cast<std::size_t>(i)] >= length; ++i) {
      visit(column.order[static_cast<std::size_t>(i)]);
    }
  }

  // The k other cards (all of them in a deck of k cards or fewer) whose
  // answers from `start` on agree longest with the card's, longest first:
  // each with the number of questions from `start` on which they agree.
  struct SharedRun {
    int card = 0;
    int length = 0;
  };
  // The card is named by its place in the order from `start` (0 .. N - 1),
  // so that a whole column is walked in its own order; card_at gives the
  // card standing there.
  void closest_at(int start, int place, int k, std::vector<SharedRun>& out) const;
  int card_at(int start, int place) const {
    return columns_[static_cast<std::size_t>(start - 1)].order[static_cast<std::size_t>(place)];
  }
  int card_count() const { return cards_; }

 private:
  struct Column {
    std::vector<int> order;              // cards in the order of their answers from this question
    std::vector<int> position;           // card n stands at order[position[n - 1]]
    std::vector<std::uint16_t> common;   // questions in common with the card before; common[0] = 0
  };

  int cards_ = 0;
  std::vector<Column> columns_;  // start question 1 .. Q
};

}  // namespace tal::talcheck
