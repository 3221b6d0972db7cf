// The item analysis program: scores and ranks a test deck, then appends a
// score histogram, an item analysis and a plot of all scores to PRINT.FIL.
#pragma once

#include "common/contest/deck.h"
#include "common/program/session.h"

namespace tal::talitems {

// The most answer cards a deck may hold to be analysed: the card table is
// sized to the deck, so it takes as many as any deck can hold.
inline constexpr int kMostAnalysedCards = kMostCards;

// The whole dialogue, from the title screen to the hand-over.
void run(Session& session);

}  // namespace tal::talitems
