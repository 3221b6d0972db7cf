// The answer sheet program's screens: 80 columns, texts from column 8.
#include "talscan/screens.h"

#include <cstdio>

#include "common/text/rules.h"
#include "talscan/counted.h"
#include "talscan/talscan.h"

namespace tal::talscan {

namespace {

constexpr int kIndent = 8;

// A number right-aligned in a field of the width.
std::string right_aligned(long long value, std::size_t width) {
  const std::string digits = std::to_string(value);
  return digits.size() >= width ? digits : std::string(width - digits.size(), ' ') + digits;
}

void show_title(Console& c, const std::string& title) {
  c.clear();
  c.locate(3, static_cast<int>(80 - title.size()) / 2 + 1);
  c.line(title);
  c.line();
  c.line(kScreenRule);
  c.line();
}

void show_refusal(Console& c, const std::string& message) {
  c.beep();
  c.line_at(kIndent, message);
}

std::string ask(Console& c, const std::string& prompt) {
  c.line();
  c.tab(kIndent);
  return c.prompt(prompt);
}

void wait_for_enter(Console& c) {
  c.line();
  c.tab(kIndent);
  c.press_enter();
}

}  // namespace

void show_introduction(Console& c) {
  show_title(c, "ANSWER SHEETS AND SCANS");
  c.line_at(kIndent, "Prints the answer sheets of a test, and reads the scanned sheets back");
  c.line_at(kIndent, "into a raw deck: one line per sheet, as the card reader writes it,");
  c.line_at(kIndent, "with Y or F where a column could not be read with confidence.");
  c.line_at(kIndent, "The raw deck is then corrected with talfixup, as any other.");
  c.line();
  c.line_at(kIndent, "(P)  print answer sheets: SHEETS.PDF and SHEETS.CSV");
  c.line_at(kIndent, "(R)  read scanned sheets: the raw deck, SCAN.CSV and SCANCHECK.HTML");
  c.line();
  c.line(kScreenRule);
}

std::string ask_task(Console& c) { return ask(c, "Please enter P, R, or BYE"); }

void show_task_wanted(Console& c) {
  show_refusal(c, "Please enter P to print answer sheets, R to read scanned sheets, or BYE.");
}

void show_printing(Console& c) {
  show_title(c, "PRINT ANSWER SHEETS");
  c.line_at(kIndent, "One sheet is one card: the student's ID (school, test form, test");
  c.line_at(kIndent, "number) in nine columns of bubbles 0-9, then a row of bubbles A-E for");
  c.line_at(kIndent, "each question. The code printed on the sheet tells the reader the");
  c.line_at(kIndent, "number of questions and the paper.");
}

std::string ask_question_count(Console& c) { return ask(c, "Number of questions on the sheet (1 to 100)"); }

void show_question_count_refused(Console& c) {
  show_refusal(c, "The number of questions is a whole number from 1 to 100.");
}

std::string ask_paper(Console& c) { return ask(c, "Paper: A4 or Letter ([A], L)"); }

void show_paper_refused(Console& c) { show_refusal(c, "Please enter A for A4 paper or L for Letter."); }

std::string ask_copies(Console& c) { return ask(c, "Number of copies (1 to 1000)"); }

void show_copies_refused(Console& c) {
  show_refusal(c, "The number of copies is a whole number from 1 to " + std::to_string(kMostCopies) + ".");
}

void show_writing_sheets(Console& c) {
  c.line();
  c.line_at(kIndent, std::string("Writing ") + kSheetsPdfFile + " and " + kSheetsCsvFile);
}

void show_sheets_written(Console& c, const SheetCode& code, int copies, bool pdf_written, bool csv_written) {
  show_title(c, "PRINT ANSWER SHEETS");
  if (pdf_written) {
    c.line_at(kIndent, std::string(kSheetsPdfFile) + ": " + counted(copies, "answer sheet", "answer sheets") +
                           " of " + counted(code.questions, "question", "questions") + " on " +
                           (code.paper == Paper::kA4 ? "A4" : "Letter") + " paper.");
    c.line_at(kIndent, "Print it at actual size (100 %), not fitted to the page.");
  }
  if (csv_written) c.line_at(kIndent, std::string(kSheetsCsvFile) + ": where every mark and bubble stands on the sheet.");
  c.line();
  char key_id[16];
  std::snprintf(key_id, sizeof key_id, "555%03d000", code.questions);
  c.line_at(kIndent, std::string("The answer key: one sheet with the ID ") + key_id + " (555, the number");
  c.line_at(kIndent, "of questions as three digits, 000) and every right answer marked.");
  c.line_at(kIndent, "The weights: one sheet with the ID 666000000 and every question's");
  c.line_at(kIndent, "weight marked as A-E = 1-5 (no mark: weight 0, not scored).");
  c.line_at(kIndent, "Scan the key first, then the weights, then the students' sheets, so");
  c.line_at(kIndent, "that the raw deck begins with the key and weight cards.");
  wait_for_enter(c);
}

void show_reading_intro(Console& c) {
  show_title(c, "READ SCANNED SHEETS");
  c.line_at(kIndent, "Every page of the folder's scan files (PNG, JPEG, TIFF or PDF) is read");
  c.line_at(kIndent, "as one sheet, in the order of the files' names and of the pages in");
  c.line_at(kIndent, "each file, into one line of the raw deck.");
}

std::string ask_scan_folder(Console& c) {
  return ask(c, std::string("Folder of the scanned sheets [") + kDefaultScanFolder + "]");
}

void show_no_scan_folder(Console& c, const std::string& name) { show_refusal(c, "There is no folder " + name + "."); }

void show_no_scan_files(Console& c, const std::string& name) {
  show_refusal(c, name + " holds no scan file (PNG, JPEG, TIFF or PDF).");
}

std::string ask_deck_name(Console& c) {
  return ask(c, std::string("Name of the raw deck to write [") + kDefaultRawDeck + "]");
}

void show_deck_name_taken(Console& c, const std::string& name) {
  show_refusal(c, name + " is a report of this run; please choose another name.");
}

void show_deck_not_writable(Console& c, const std::string& name, const std::string& reason) {
  show_refusal(c, name + " cannot take the deck:");
  c.line_at(kIndent, reason);
}

void show_name_refused(Console& c, const std::string& refusal) { show_refusal(c, refusal); }

std::string ask_replace(Console& c, const std::string& name) {
  c.line();
  c.line_at(kIndent, name + " is there already, and may be a corrected deck.");
  c.tab(kIndent);
  return c.prompt("Replace it (Y, [N])");
}

void show_reading(Console& c, int pages, int files, const std::string& folder) {
  c.line();
  c.line_at(kIndent, "Reading " + counted(pages, "page", "pages") + " of " + counted(files, "scan file", "scan files") +
                         " in " + folder + ":");
}

void show_reading_progress(Console& c, int read, int pages, std::int64_t flagged) {
  const std::size_t width = std::to_string(pages).size();
  c.locate(c.row(), 1);
  c.tab(kIndent);
  c.print("Sheets read: " + right_aligned(read, width) + " of " + std::to_string(pages) +
          "    positions flagged so far: " + right_aligned(flagged, 6));
}

void show_deck_not_written(Console& c, const std::string& name, const std::string& reason) {
  c.line();
  show_refusal(c, name + " NOT WRITTEN: " + reason);
  c.line_at(kIndent, "The sheets read are kept: please give another name, or BYE to leave.");
}

void show_scan_written(Console& c, const ScanOutcome& o) {
  show_title(c, "READ SCANNED SHEETS");
  c.line_at(kIndent, o.deck + ": " + counted(o.sheets, "line", "lines") + ", one per sheet.");
  if (o.flagged == 0) {
    c.line_at(kIndent, "Flagged: none; every column of every sheet was read.");
  } else {
    c.line_at(kIndent, "Flagged: " + counted(o.flagged, "position", "positions") + " (Y or F) on " +
                           counted(o.flagged_lines, "line", "lines") + ".");
  }
  if (o.without_sheet > 0) {
    c.line_at(kIndent, counted(o.without_sheet, "page", "pages") + " without a sheet: all Y and F on " +
                           (o.without_sheet == 1 ? "its line." : "their lines."));
  }
  if (o.csv_written) c.line_at(kIndent, std::string(kScanCsvFile) + ": every sheet's file, page, ID and how it was read.");
  if (o.page_written) {
    c.line_at(kIndent, std::string(kScanCheckFile) + ": every flagged column as the student marked it;");
    c.line_at(kIndent, "open it beside talfixup (menu 1) to correct " + o.deck + ".");
  }
  wait_for_enter(c);
}

}  // namespace tal::talscan
