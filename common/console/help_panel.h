// The help panel that a terminal shows over the screen for the prompt at
// hand: what the prompt wants, its default, its replies, how to leave, the
// deck files at a file-name prompt, and the editing keys.
#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "common/console/prompt_help.h"
#include "common/console/screen.h"

namespace tal {

// The panel's text lines, each at most kHelpWidth characters; `help` is
// null for a prompt that has no help text of its own. The deck lines are
// shown for a file-name prompt only. The panel holds at most 22 lines: a
// long deck list shows its first decks and how many more there are.
inline constexpr int kHelpWidth = 60;
std::vector<std::string> help_panel_lines(const PromptHelp* help, std::span<const std::string> deck_lines);

// Draws the lines in a framed box centred on rows 1 to 24; the cursor is
// left where it was.
void draw_help_panel(Screen& screen, const std::vector<std::string>& lines);

// The deck files (*.DOC in any letter case) of the folder, ordered by name,
// one line each: the name, the size in bytes and the date of the last
// change as mm-dd-yyyy. A folder that cannot be read has none.
std::vector<std::string> deck_file_lines(const std::filesystem::path& folder);

}  // namespace tal
