// The scoring program: scores a test deck, audits the test numbers and
// ranks students and schools.
#pragma once

#include "common/program/session.h"

namespace tal::talveron {

// The most answer cards a deck may hold to be scored: the audit runs over
// the test numbers 1 to 999 that columns 7-9 hold, so every deck whose
// numbers fit those columns is taken, and a larger one is refused.
inline constexpr int kMostScoredCards = 999;

// The whole dialogue, from the opening screen to the hand-over.
void run(Session& session);

}  // namespace tal::talveron
