// The item analysis program: scores and ranks a test deck, then appends a
// score histogram, an item analysis and a plot of all scores to PRINT.FIL.
#pragma once

#include "common/contest/deck.h"
#include "common/program/session.h"

namespace tal::talitems {

// Answer cards the card table holds: it is sized to the deck, as large as
// any deck can be.
inline constexpr int kCardSlots = kMostCards;

// The whole dialogue, from the title screen to the hand-over.
void run(Session& session);

}  // namespace tal::talitems
