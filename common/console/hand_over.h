// Handing control back to the menu program `tl`. Inside a dialogue the
// hand-over unwinds the run; the session then writes the reports that were
// still open (Session::open_report) and the process entry replaces the
// program with `tl` (replace_process.h).
#pragma once

namespace tal {

// Thrown to end a dialogue and hand over to the menu program; caught only
// where the session runs the dialogue (run_dialogue).
struct HandOver {};

[[noreturn]] inline void hand_over() { throw HandOver{}; }

}  // namespace tal
