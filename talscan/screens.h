// Every screen of the answer sheet program, in the order the operator
// meets them: the choice of task, the printing of the sheets, the reading
// of the scans.
#pragma once

#include <cstdint>
#include <string>

#include "common/console/console.h"
#include "talscan/sheet_code.h"

namespace tal::talscan {

// What the program does, and its two tasks.
void show_introduction(Console& console);
// Asks for the task; returns the reply as typed (trimmed).
std::string ask_task(Console& console);
// The reply was no task: under a beep, which replies are.
void show_task_wanted(Console& console);

// The printing screen: what a sheet holds.
void show_printing(Console& console);
std::string ask_question_count(Console& console);
void show_question_count_refused(Console& console);
std::string ask_paper(Console& console);
void show_paper_refused(Console& console);
std::string ask_copies(Console& console);
void show_copies_refused(Console& console);
void show_writing_sheets(Console& console);
// What was written (the files that could be), how to print the sheets and
// how to mark the answer key and weight sheets; waits for <ENTER>.
void show_sheets_written(Console& console, const SheetCode& code, int copies, bool pdf_written, bool csv_written);

// The reading screen: what is read, and in which order.
void show_reading_intro(Console& console);
std::string ask_scan_folder(Console& console);
// The folder named is not there, or holds no scan file, under a beep; the
// folder prompt follows again.
void show_no_scan_folder(Console& console, const std::string& name);
void show_no_scan_files(Console& console, const std::string& name);
std::string ask_deck_name(Console& console);
// The name is one of the run's reports, or cannot take the deck (a folder,
// a link, a read-only file), under a beep; the name prompt follows again.
void show_deck_name_taken(Console& console, const std::string& name);
void show_deck_not_writable(Console& console, const std::string& name, const std::string& reason);
// A reply that is no name of this folder (typed_name.h), at the folder of
// scans or the raw deck's name, under a beep; the prompt follows again.
void show_name_refused(Console& console, const std::string& refusal);
// The file is there already: whether to replace it.
std::string ask_replace(Console& console, const std::string& name);

// The pages about to be read, then the progress line that overwrites
// itself: sheets read of all, and the positions flagged so far.
void show_reading(Console& console, int pages, int files, const std::string& folder);
void show_reading_progress(Console& console, int read, int pages, std::int64_t flagged);

// The deck could not be written: why, under a beep; the name prompt
// follows again and the sheets read are kept.
void show_deck_not_written(Console& console, const std::string& name, const std::string& reason);

// What the scan run read and wrote, and how to go on, on a screen of its
// own; waits for <ENTER>.
struct ScanOutcome {
  std::string deck;
  int sheets = 0;
  std::int64_t flagged = 0;  // positions
  int flagged_lines = 0;
  int without_sheet = 0;  // pages
  bool csv_written = true;
  bool page_written = true;
};
void show_scan_written(Console& console, const ScanOutcome& outcome);

}  // namespace tal::talscan
