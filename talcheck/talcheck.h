// The verification program: pairs of answer cards that agree too often
// (SIMILAR.FIL), the marks of every question (BARGRAPH.FIL), pairs that
// share rare runs of answers (CONFIRM.FIL) and both findings collated; the
// similar pairs and the uniqueness ranking also as spreadsheets
// (SIMILAR.CSV, UNIQUE.CSV).
#pragma once

#include "common/program/session.h"

namespace tal::talcheck {

// The deck opened for an empty reply at the file-name prompt.
inline constexpr const char* kPracticeDeck = "TLSAMPLE.DOC";
// The uniqueness ranking, the paired reports and the collation.
inline constexpr const char* kConfirmFile = "CONFIRM.FIL";

// The whole run, from the title screen to the hand-over to the menu program.
void run(Session& session);

}  // namespace tal::talcheck
