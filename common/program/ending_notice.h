// What a program says when Ctrl-C or another ending signal stops it: one
// line on standard error naming the program, the signal and what the early
// end left undone, as when the input ends. The program then ends by that
// same signal, so that whoever started it sees how it ended. Reports are
// written only when their stage closes them, so a stopped run leaves every
// file either whole or as it was.
#pragma once

#include "common/console/ending_signals.h"

namespace tal {

class EndingNotice {
 public:
  // `left_undone` may be null: the notice then names the signal alone.
  EndingNotice(const char* program, const char* left_undone);
  ~EndingNotice();
  EndingNotice(const EndingNotice&) = delete;
  EndingNotice& operator=(const EndingNotice&) = delete;

 private:
  bool installed_ = false;
  EndingHandlings previous_{};
};

}  // namespace tal
