// Every screen of the results program, in the order the operator meets
// them.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "common/console/console.h"

namespace tal::talreport {

// What the program makes, the decks of the folder, and the question for
// the contest's deck; returns the reply as typed (trimmed), empty for the
// practice deck.
std::string ask_deck_name(Console& console, const std::vector<std::string>& decks);
// The deck named is not in the folder; the question follows again.
void show_correct_name_wanted(Console& console);
// A reply that is no name of a file in this folder (typed_name.h); the
// question follows again.
void show_name_refused(Console& console, const std::string& refusal);

// The files found and, for each missing one, the program that makes it.
void show_files(Console& console, const std::vector<std::string>& found,
                const std::vector<std::pair<std::string, std::string>>& missing);
// The contest's name for the page; returns the reply, empty for the default.
std::string ask_contest_name(Console& console, const std::string& fallback);
// Whether the page shows the pairs that the copy index flags: true for Y.
bool ask_copy_index(Console& console);

// Nothing to put on a page: no file of the other programs; waits for
// <ENTER>.
void show_nothing_to_report(Console& console);
// Both files are in place; waits for <ENTER>.
void show_written(Console& console);
// Neither file was written, and why; waits for <ENTER>.
void show_not_written(Console& console, const std::string& reason);

}  // namespace tal::talreport
