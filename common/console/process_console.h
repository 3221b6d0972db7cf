// The console for a running process: the real terminal when stdin and
// stdout are terminals, the scripted console otherwise.
#pragma once

#include <cstdio>
#include <memory>

#include "common/console/console.h"

namespace tal {

std::unique_ptr<Console> make_process_console();

// Scripted use: each reply is one line of the input (a trailing CR dropped),
// of which at most kLongestLine characters are kept, the rest dropped as it
// is read; the output gets a plain transcript of what the screen shows, each
// reply echoed after its prompt; pauses are skipped.
std::unique_ptr<Console> make_script_console(std::FILE* in, std::FILE* out);
// The same, its replies read from a file descriptor: the bytes are looked at
// before they are taken and nothing past the current reply is taken, so the
// program that the hand-over starts on the same input reads the replies
// meant for it.
std::unique_ptr<Console> make_script_console(int in_fd, std::FILE* out);

}  // namespace tal
