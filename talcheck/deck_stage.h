// The verification program's deck: the file-name prompt until a deck opens,
// the listing of its first three cards with the item-count repair, the card
// count with the mark screening, and the search order with the sort.
#pragma once

#include "common/parallel/worker_pool.h"
#include "common/program/session.h"
#include "talcheck/cards/card_list.h"

namespace tal::talcheck {

// The screened and sorted cards. Only "BYE" or "bye" at the file-name
// prompt, an empty reply to the item-count question and BYE after the
// listing end the program (the hand-over). The copy index of the screened
// cards is computed on the run's pool.
CardList choose_cards(Session& session, WorkerPool& pool);

}  // namespace tal::talcheck
