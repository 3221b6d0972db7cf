// The last step of a hand-over: this process becomes the menu program.
#pragma once

namespace tal {

// Replaces this process with the program `name`, found beside this
// program or else on PATH (or, for a name holding a '/', that path).
// Returns only when it could not be started, after a one-line notice on
// stderr.
void replace_process(const char* name);

}  // namespace tal
