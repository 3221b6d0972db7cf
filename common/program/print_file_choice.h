// The start-up choice of the scoring and item analysis programs: start a new
// PRINT.FIL or add to the old one.
#pragma once

#include "common/program/session.h"

namespace tal {

inline constexpr const char* kPrintFile = "PRINT.FIL";

enum class ChoiceForm {
  kScoring,       // replies compared as text; the screen is cleared first
  kItemAnalysis,  // replies read as numbers; drawn from row 5 over the screen
};

// Shows the choice and acts on it: BYE or 3 hands over to the menu program,
// 1 deletes PRINT.FIL, every other reply keeps it.
void choose_print_file(Session& session, ChoiceForm form);

}  // namespace tal
