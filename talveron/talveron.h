// The scoring program: scores a test deck, audits the test numbers and
// ranks students and schools.
#pragma once

#include "common/program/session.h"

namespace tal::talveron {

// Answer cards the tables hold: the test numbers audited run from 1 to the
// card count, so every deck whose numbers fit columns 7-9 is taken.
inline constexpr int kCardSlots = 999;

// The whole dialogue, from the opening screen to the hand-over.
void run(Session& session);

}  // namespace tal::talveron
