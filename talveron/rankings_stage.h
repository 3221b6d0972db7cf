// The stages after an audit without duplicates: the individual winners,
// the histogram, the scores by school, the school winners and the
// all-school statistics, each written and closed in turn, then the screen
// of the files generated.
#pragma once

#include "common/program/session.h"
#include "talveron/audited_deck.h"

namespace tal::talveron {

inline constexpr const char* kWinnerFile = "WINNER.FIL";
inline constexpr const char* kSchoolFile = "SCHOOL.FIL";

// Runs every stage on the scored deck and ends after the closing screen's
// <ENTER>; the caller hands over to the menu program.
void rank_and_report(Session& session, AuditedDeck deck);

}  // namespace tal::talveron
