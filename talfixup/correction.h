// The correction of one loaded raw deck: the check passes over its lines,
// the line editor, the missing tests, the recheck and the scroll check.
#pragma once

#include <string>

#include "common/program/session.h"
#include "talfixup/correction_log.h"
#include "talfixup/failure_flags.h"
#include "talfixup/line_store.h"

namespace tal::talfixup {

// What the correction works on, settled by the opening dialogue.
struct Correction {
  Session& session;
  std::string raw_name{};  // as the operator typed it: the save step's default
  int last_item = kMostItems;
  SearchMode mode = SearchMode::kFsOnly;
  int start_line = 1;
  LineStore store{};
  // Every change made to the lines, for FIXUP.LOG at the save step.
  CorrectionLog log{};
};

// The check pass from the start line, the missing-test entry and the
// recheck question, again while a recheck is asked for, then the scroll
// check. Returns when the save step is next: after a STOP or BYE, or at the
// scroll check's end.
void correct_lines(Correction& correction);

}  // namespace tal::talfixup
