// Every screen of the team graph program, in the order the operator meets
// them.
#pragma once

#include <string>
#include <vector>

#include "common/console/console.h"
#include "common/contest/graph_template.h"

namespace tal::talgraph {

// What the program graphs and from which columns.
void show_introduction(Console& console);

// Asks for the file that holds the tables; returns the reply as typed
// (trimmed), empty for the example file.
std::string ask_table_file(Console& console);

// PRINT.FIL is being copied to TEMPRINT.FIL.
void show_creating_copy(Console& console);
// The copy failed: the reason, under a beep.
void show_copy_failed(Console& console, const std::string& reason);
// The file could not be read: the reason ("cannot read NOTES.DOC: text
// follows the end-of-file mark (Ctrl-Z) in line 3"), under a beep.
void show_table_unreadable(Console& console, const std::string& reason);
// The file could not be opened or read; the file-name prompt follows again.
void show_correct_name_wanted(Console& console);
// A reply that is no name of a file in this folder (typed_name.h), under a
// beep.
void show_name_refused(Console& console, const std::string& refusal);

// The points of a table, highest score first, ending with the cursor left
// after "Plotting the above values:".
void show_point_listing(Console& console, const std::vector<std::string>& listing);
// The score whose line is being built, over the one before.
void show_plot_progress(Console& console, int score);

// The team graph template is missing or short: no graph is made; waits for
// <ENTER>.
void show_graph_template_unusable(Console& console, const GraphTemplateFile& file);

// A folder bears the name of a picture an earlier run made: it is kept.
void show_stale_picture_kept(Console& console, const std::string& name);

// Where the graphs are; waits for <ENTER>.
void show_closing(Console& console);
// In place of the closing: the named file holds no table to graph, under a
// beep; waits for <ENTER>.
void show_no_table(Console& console, const std::string& file_name);

}  // namespace tal::talgraph
