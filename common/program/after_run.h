// The summary of a run handed to the menu program with the hand-over. The
// menu program takes the program's place in the same process, so the lines
// travel in the environment it inherits, in one variable that the menu
// reads and removes at once: the program it starts next does not see them.
// The variable names the process that set it, so that a menu started by
// hand shows nothing even where its environment holds one (exported from
// a shell, or set by whoever started it).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace tal {

inline constexpr const char* kAfterRunVariable = "TAL_AFTER_RUN";
// At most a screen's worth of lines travels; the rest is counted in the
// last one ("... and N more lines"), each line at most a screen row wide.
inline constexpr std::size_t kMostAfterRunLines = 24;
inline constexpr std::size_t kWidestAfterRunLine = 80;

// Sets the variable to this process's number and the lines (bounded as
// above; line ends inside a line become blanks), for the hand-over that
// follows.
void leave_for_menu(const std::vector<std::string>& lines);

// The lines left by the program that handed over in this process, and the
// variable removed; nothing when there is none or another process set it.
std::vector<std::string> take_left_for_menu();

// The variable's text for the lines, and the lines of such a text.
std::string after_run_text(const std::vector<std::string>& lines);
std::vector<std::string> after_run_lines(const std::string& text);

}  // namespace tal
