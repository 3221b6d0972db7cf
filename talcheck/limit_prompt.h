// The prompts of the discrimination limits. A refused reply leaves no trace:
// the prompt's row is cleared, the reason shows on the row below it, and the
// prompt comes again at its own row and column, so the limits screen keeps
// its layout whatever was typed.
#pragma once

#include <string_view>

#include "common/console/console.h"

namespace tal::talcheck {

enum class LimitKind {
  kCount,    // any whole number
  kPercent,  // a whole number from 0 to 100
};

// Asks at the cursor until a reply is taken: a whole number (the empty
// reply is 0), for a percentage one from 0 to 100. The reason for a refusal
// is cleared once a reply is taken; the cursor then stands at column 1 of
// the row below the reply, as after any prompt.
int ask_limit(Console& console, std::string_view text, LimitKind kind);

}  // namespace tal::talcheck
