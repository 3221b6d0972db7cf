// The ANSI escape sequences that the terminal console sends.
#pragma once

#include <string>
#include <string_view>

namespace tal::ansi {

inline constexpr std::string_view kResetAttributes = "\x1b[0m";
inline constexpr std::string_view kClearTerminal = "\x1b[H\x1b[2J";
inline constexpr char kBell = '\a';

// Attributes off, cursor shown, then the line below row 25 of the screen:
// what the terminal is left with, so the shell's prompt comes after the
// last screen. A 25-row terminal scrolls by one row to make that line.
inline constexpr std::string_view kRestore = "\x1b[0m\x1b[?25h\x1b[25;1H\r\n";

// Moves the cursor to a row and column, both numbered from 1.
inline std::string cursor_to(int row, int column) {
  return "\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "H";
}

}  // namespace tal::ansi
