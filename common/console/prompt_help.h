// What a program tells the operator about one of its prompts when asked for
// help at a terminal (F1, or "?" typed alone where "?" is no reply of its
// own). A program keeps one table of these, keyed by the prompt text.
#pragma once

#include <span>
#include <string_view>

namespace tal {

struct PromptHelp {
  // The prompt text as the dialogue hands it to the console, without the
  // "? " that the console adds.
  std::string_view prompt;
  std::string_view wants;     // what the prompt asks for
  std::string_view fallback;  // what the empty reply gives
  std::string_view replies;   // the replies it takes
  std::string_view leaving;   // how to leave the program from here
  // The prompt takes "?" as a reply of its own, so "?" alone asks for no help.
  bool takes_question_mark = false;
  // A file-name prompt: the help lists the deck files of the working folder.
  bool lists_decks = false;
  // The prompt reads its reply verbatim (read_verbatim), not trimmed.
  bool verbatim = false;
};

using HelpTable = std::span<const PromptHelp>;

// The row for the prompt at hand, or nothing when the table has none.
inline const PromptHelp* find_help(HelpTable table, std::string_view prompt, bool verbatim) {
  for (const PromptHelp& row : table) {
    if (row.prompt == prompt && row.verbatim == verbatim) return &row;
  }
  return nullptr;
}

}  // namespace tal
