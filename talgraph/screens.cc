#include "talgraph/screens.h"

#include "common/contest/graph_template.h"
#include "common/text/plain_number.h"
#include "common/text/rules.h"
#include "talgraph/talgraph.h"

namespace tal::talgraph {

namespace {

const std::string kBox = hyphens(43);
const std::string kListingRule = hyphens(26);
constexpr const char* kListingHeading = "Number Marked     Score";

}  // namespace

void show_introduction(Console& c) {
  c.clear();
  c.line_at(31, "Graph Teams");
  c.line_at(15, kBox);
  c.line();
  c.line_at(15, "Graphs the AVERAGE OF ALL SCORES table(s)");
  c.line_at(22, "for each School (or Group).");
  c.line();
  c.line_at(15, kBox);
  c.line();
  c.line_at(15, "Graphs the QUALITY and QUANTITY results of");
  c.line_at(15, "several schools (or groups) in one year.");
  c.line_at(15, "Or of one school (or group) for several");
  c.line_at(15, "years from comparative data tables");
  c.line_at(15, "following the style found in PRINT.FIL:");
  c.line_at(15, "(X = column 12-18 by Y = column 43-49)");
  c.line();
  c.line_at(15, kBox);
  c.line_at(15, " Please use [TLAVERAG.DOC] as an example.");
  c.line_at(15, kBox);
  c.line_at(15, "Press <ENTER> key for [suggested] example.");
  c.line_at(15, kBox);
}

// Returns the reply as typed, even when empty; the dialogue turns an empty one into the example
// file's name.
std::string ask_table_file(Console& c) {
  c.line();
  c.line_at(15, "Name of file containing table(s)");
  c.tab(15);
  return c.prompt("labeled AVERAGE OF ALL SCORES...");
}

void show_creating_copy(Console& c) {
  c.line();
  // A move to column 90 of the 80-column screen lands on column 10.
  c.line_at(10, std::string("Creating ") + kPrintCopyFile);
  c.line();
}

// Starts without a blank row of its own, since show_creating_copy has already left one.
void show_copy_failed(Console& c, const std::string& reason) {
  c.beep();
  c.line_at(10, std::string("COULD NOT COPY PRINT.FIL TO ") + kPrintCopyFile + ":");
  c.line_at(10, reason);
}

void show_name_refused(Console& c, const std::string& refusal) {
  c.line();
  c.beep();
  c.line(refusal);
}

void show_table_unreadable(Console& c, const std::string& reason) {
  c.line();
  c.beep();
  c.line(reason);
}

void show_correct_name_wanted(Console& c) {
  c.line();
  c.line("Please enter correct file name or BYE");
}

void show_point_listing(Console& c, const std::vector<std::string>& listing) {
  c.clear();
  c.line();
  c.line_at(10, kListingHeading);
  c.line_at(10, kListingRule);
  // The listing lines carry their own indent, so they are printed from column 1.
  for (const std::string& line : listing) c.line(line);
  c.line_at(10, kListingRule);
  c.line_at(10, kListingHeading);
  c.line();
  c.tab(9);
  // Printed without a line end: show_plot_progress needs the cursor to stay on this row.
  c.print("Plotting the above values:");
}

void show_plot_progress(Console& c, int score) {
  // Going back to column 39 each time writes a score over the one before, so the row does not
  // grow. The label fills columns 9 to 34 and stays untouched.
  c.locate(c.row(), 39);
  c.print(plain_integer(score));
}

void show_graph_template_unusable(Console& c, const GraphTemplateFile& file) {
  // Ends the unfinished plotting row, so that the message starts on the row below it.
  c.line();
  c.beep();
  c.line(graph_template_fault(file, kGraphTemplateFile, "THE TEAM GRAPH TEMPLATE", "NO GRAPH"));
  // Holds the message on the screen until the operator answers, as the dialogue hands over right
  // after this returns.
  c.press_enter();
}

void show_stale_picture_kept(Console& c, const std::string& name) {
  c.beep();
  c.line_at(18, "****** " + name + " NOT REMOVED: Is a directory ******");
}

namespace {

// The last screen of a run: its message, then the wait for <ENTER>.
void show_last_message(Console& c, const std::string& message) {
  // Nothing is cleared, so the listing stays visible above. With the plotting row at 10, the two
  // line ends leave row 11 blank and put the message on row 12.
  c.locate(c.row(), 1);
  c.line();
  c.line();
  c.line_at(9, message);
  c.line();
  c.tab(9);
  c.press_enter();
}

}  // namespace

void show_closing(Console& c) { show_last_message(c, "All graphs are at the end of the PRINT.FIL."); }

// The name is the one the dialogue settled on: "print.fil" is shown as PRINT.FIL, but "notes.doc"
// stays as typed.
void show_no_table(Console& c, const std::string& file_name) {
  c.beep();
  show_last_message(c, "No AVERAGE OF ALL SCORES table was found in " + file_name + ".");
}

}  // namespace tal::talgraph
