#include "talreport/screens.h"

#include "common/console/bye_reply.h"
#include "common/text/rules.h"
#include "talreport/contest_page.h"
#include "talreport/talreport.h"
#include "talreport/workbook.h"

namespace tal::talreport {

namespace {

// Names in fields of 15 columns, five to a row, from column 5.
void show_names(Console& c, const std::vector<std::string>& names) {
  constexpr std::size_t kPerRow = 5;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // The seventh name, i = 6, is second in its row and starts at column 5 + 15 = 20.
    c.tab(5 + static_cast<int>(i % kPerRow) * 15);
    c.print(names[i]);
    // A row ends after its fifth name or after the last name, whichever comes first; an empty list
    // prints no line at all.
    if (i % kPerRow == kPerRow - 1 || i + 1 == names.size()) c.line();
  }
}

void show_last_message(Console& c, const std::string& message) {
  c.line();
  c.line_at(9, message);
  c.line();
  c.tab(9);
  c.press_enter();
}

}  // namespace

std::string ask_deck_name(Console& c, const std::vector<std::string>& decks) {
  c.clear();
  c.locate(3, 32);
  c.line("CONTEST RESULTS");
  c.line(kScreenRule);
  c.line_at(5, "Puts the results of the analyses into two files:");
  // The file names come from the constants that the dialogue writes under, so the screen cannot
  // name other files.
  c.line_at(7, std::string(kPageFile) + "  one page for the web site and the notice board");
  c.line_at(7, std::string(kWorkbookFile) + "  one sheet per spreadsheet file, codes kept as text");
  c.line(kScreenRule);
  if (decks.empty()) {
    c.line_at(5, "No deck (*.DOC) in this folder.");
  } else {
    c.line_at(5, "Decks in this folder:");
    show_names(c, decks);
  }
  c.line(kScreenRule);
  c.line_at(24, "Press <ENTER> key for [sample] file.");
  c.line(kScreenRule);
  c.line();
  c.tab(15);
  return c.prompt("TEST DATA FILE NAME");
}

void show_correct_name_wanted(Console& c) {
  c.line();
  c.line("Please enter correct file name or BYE");
}

void show_name_refused(Console& c, const std::string& refusal) {
  c.line();
  c.line(refusal);
}

void show_files(Console& c, const std::vector<std::string>& found,
                const std::vector<std::pair<std::string, std::string>>& missing) {
  c.clear();
  c.locate(3, 32);
  c.line("CONTEST RESULTS");
  c.line(kScreenRule);
  c.line_at(5, "Results found in this folder:");
  show_names(c, found);
  if (!missing.empty()) {
    c.line();
    c.line_at(5, "Not in this folder (the page says so in their place):");
    for (const auto& [name, program] : missing) c.line_at(7, name + " made by " + program);
  }
  c.line(kScreenRule);
}

std::string ask_contest_name(Console& c, const std::string& fallback) {
  // The default is only shown here; an empty reply goes back as it is, and the caller puts the
  // deck's name in its place.
  c.line_at(20, "Press <ENTER> key for [" + fallback + "].");
  c.line();
  c.tab(15);
  return c.prompt("NAME OF THE CONTEST");
}

bool ask_copy_index(Console& c) {
  c.line();
  c.line_at(15, "A page that is published should not name the pairs");
  c.line_at(15, "of cards that the copy index flags.");
  c.tab(15);
  const std::string reply = c.prompt("Include the copy index section (Y, [N])");
  // Only a single Y or y includes the section. An empty reply, N or anything else, even YES,
  // leaves the pairs out.
  return reply == "Y" || reply == "y";
}

void show_nothing_to_report(Console& c) {
  c.beep();
  show_last_message(c, "No results in this folder: run talveron first.");
}

void show_written(Console& c) {
  show_last_message(c, std::string(kPageFile) + " and " + kWorkbookFile + " are written.");
}

void show_not_written(Console& c, const std::string& reason) {
  c.beep();
  c.line();
  c.line_at(9, std::string(kPageFile) + " and " + kWorkbookFile + " NOT WRITTEN:");
  // The reason goes on a line of its own below the file names, and the wait for <ENTER> follows
  // it.
  show_last_message(c, reason);
}

}  // namespace tal::talreport
