// The scoring program: scores a test deck, audits the test numbers and
// ranks students and schools.
#pragma once

#include "common/session.h"

namespace tal::talveron {

inline constexpr int kCardSlots = 502;

// The whole dialogue, from the opening screen to the hand-over.
void run(Session& session);

}  // namespace tal::talveron
