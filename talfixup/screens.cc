#include "talfixup/screens.h"

#include "common/text/plain_number.h"
#include "common/text/rules.h"
#include "talfixup/line_editor.h"
#include "talfixup/marker_rows.h"

namespace tal::talfixup {

namespace {

const std::string kPassDashes = hyphens(64);
const std::string kModeDashes = hyphens(50);

// In each answer ruler the nine ID digits and a blank fill the first ten characters, so item n
// stands at card column n + 10. The last digit of a number marks its item: the 0 of 20 is at card
// column 30.
constexpr std::string_view kIdRuler = "123456789";
constexpr std::string_view kShortRuler = "123456789 1...5...10....5...20....5...30....5...40....5...50";
constexpr std::string_view kLongRuler =
    "123456789 1...5...10....5...20....5...30....5...40....5...50....5...60....5...70....5...80....5...90....5..100";

// Lines with a last item above 50 are shown on two rows.
constexpr int kOneRowItems = 50;
// Ten characters of ID field and separator plus the 50 items of the first row.
constexpr std::size_t kFirstRowCharacters = 60;

// A last item of 50 still takes the short ruler; 51 takes the long one.
std::string_view answer_ruler(int last_item) { return last_item <= kOneRowItems ? kShortRuler : kLongRuler; }

}  // namespace

std::string ask_introduction(Console& c) {
  c.clear();
  c.line_at(25, "Test Scanner Reading Errors");
  c.line();
  c.line(kScreenRule);
  c.line();
  c.line_at(15, "This program corrects optically scanned test data");
  c.line_at(15, "from the Chatsworth Model 200/RS (error codes: Y,");
  c.line_at(15, "F, and blank space).  It saves time on routine");
  c.line_at(15, "campus tests and is critical for TALVERON scoring.");
  c.line();
  c.line(kScreenRule);
  c.line();
  c.line_at(18, "Please keep the cards in the same order");
  c.line_at(18, "as they passed through the optical scanner");
  c.line();
  c.line(kScreenRule);
  c.line_at(17, "Press <ENTER> key for [suggested] responses.");
  c.line(kScreenRule);
  c.line();
  // The tab leaves the cursor on this row, so the question itself starts at column 27. The prompt
  // adds the question mark.
  c.tab(27);
  return c.prompt("INSTRUCTIONS (Y, [N])");
}

std::string ask_instructions(Console& c) {
  c.clear();
  c.line();
  c.line_at(30, "Editing Commands");
  c.line(kScreenRule);
  c.line_at(5, "Command               Response (at the OLD prompt)");
  c.line(kScreenRule);
  c.line_at(7, "BYE    goes to a save routine at any stage in editing.");
  c.line(kScreenRule);
  c.line();
  c.line_at(6, "<CR>    continues with no changes made.");
  c.line();
  c.line_at(7, "R      calls for replacement of ID field.");
  c.line();
  c.line_at(7, "RL     presents a ruler and calls for replacement of entire line");
  c.line_at(7, "        <CR> will continue wih no change if line is not entered).");
  c.line();
  c.line_at(7, "Y      (or any other combination of spaces & characters) calls for");
  c.line_at(7, "       direct replacement with what is entered at the NEW prompt.");
  c.line();
  c.line(kScreenRule);
  c.line();
  c.tab(20);
  return c.prompt("REPEAT INSTRUCTIONS (Y, [N])");
}

// Clears the screen once for the whole group of opening questions. The next two go to rows 7 and
// 10 without clearing, so the earlier answers stay in view.
std::string ask_raw_deck_name(Console& c) {
  c.clear();
  c.locate(5, 1);
  return c.prompt("NAME OF TEST DATA STORAGE FILE FROM CARD READER");
}

void show_not_found(Console& c, std::string_view name) {
  c.line();
  c.beep();
  c.line();
  c.line("Could not find: " + std::string(name));
  c.line();
  c.line("Enter BYE if you do not have a valid file name.");
  c.pause(3);
}

void show_name_refused(Console& c, std::string_view refusal) {
  c.line();
  c.beep();
  c.line();
  c.line(refusal);
  c.pause(3);
}

// Returns the number as typed, out of range or not; last_item_from turns it into a usable item.
std::int16_t ask_last_item(Console& c) {
  c.locate(7, 1);
  c.line("NUMBER OF LAST ITEM MARKED ON ANSWER SHEET [100]");
  return c.prompt_number("(All answers beyond this point will be deleted)");
}

std::string ask_search_mode(Console& c) {
  c.locate(10, 1);
  c.line("WHEN SEARCHING ANSWER FIELD FOR READING (F)AILURES");
  c.line(kModeDashes);
  c.line_at(10, "CHECK for BLANKS and Fs    (1)");
  c.line_at(10, "          Fs only          [2]");
  c.line(kModeDashes);
  c.tab(10);
  return c.prompt("Please enter 1, [2] or BYE");
}

void show_line_count(Console& c, int count) {
  c.line();
  // plain_integer puts a blank on both sides of the number, so the text needs none of its own: 25
  // gives " 25 LINES".
  c.line(plain_integer(count) + "LINES OF DATA IN FILE.");
  c.line();
}

std::string ask_start_line(Console& c) { return c.prompt("ENTER START LINE NUMBER [0]"); }

void show_check_pass_head(Console& c) {
  c.clear();
  c.locate(2, 1);
  c.line_at(8, "OLD-replaced-by-NEW line editor + special codes");
  c.line(kPassDashes);
  c.line_at(8, "<CR>   continues with no changes made");
  c.line_at(8, " R     calls for replacement of ID field");
  c.line_at(8, " RL    calls for replacement of entire line");
  c.line(kPassDashes);
  // The six lines above fill rows 2 to 7. Starting the viewport at row 8 keeps them standing while
  // the check pass scrolls.
  c.set_viewport(8, 24);
}

void show_line(Console& c, int number, std::string_view line, int last_item) {
  c.print(std::to_string(number) + ">");
  // A number of four digits fills columns 1 to 5 together with its ">", so the tab to column 5
  // moves to the next row and the line still starts in its proper column.
  c.tab(5);
  if (last_item <= kOneRowItems) {
    c.line(line);
    return;
  }
  // The first row holds items 1 to 50 and the second starts at column 15, the screen column of
  // item 1. Item 55 therefore stands directly under item 5, at column 19.
  c.line(line.substr(0, kFirstRowCharacters));
  c.tab(15);
  // substr throws std::out_of_range when the start lies past the end, so a short line is tested
  // first. It still gets its second row, empty, which keeps the row count the same for every line.
  c.line(line.size() > kFirstRowCharacters ? line.substr(kFirstRowCharacters) : std::string_view());
}

void show_id_failures(Console& c, int number, std::string_view line, int last_item, const std::vector<int>& columns) {
  c.line();
  c.line();
  show_line(c, number, line, last_item);
  // With two-row lines the carets follow the second row. That row begins at column 15, so the
  // space over the carets for ID columns 1 to 9 (screen columns 5 to 13) is empty.
  c.line(id_marker_row(columns));
}

void show_id_question(Console& c, int column) { c.print(std::to_string(column)); }

void show_separator_marked(Console& c, int number) {
  c.line();
  c.line();
  c.print(std::to_string(number) + ">");
  // Eight blanks from column 5 put the parentheses at columns 13 and 15. The gap at 14 is card
  // column 10 of the line shown next.
  c.line_at(5, "        ( ) (SPACE NOT BLANK)");
}

void show_answer_failures(Console& c, int number, std::string_view line, int last_item,
                          const std::vector<int>& items) {
  c.line();
  c.line();
  show_line(c, number, line, last_item);
  for (const std::string& row : answer_marker_rows(items)) c.line(row);
}

void show_item_question(Console& c, int item) {
  c.print(" ");
  c.print(std::to_string(item) + "? ");
}

void show_new_ruler(Console& c, std::string_view edit_mode, int last_item) {
  if (edit_mode == kReplaceId) c.line("     " + std::string(kIdRuler));
  if (edit_mode == kReplaceLine) c.line("     " + std::string(answer_ruler(last_item)));
}

void show_no_find(Console& c, std::string_view edit_mode) { c.line("NO FIND " + std::string(edit_mode)); }

void show_missing_test_entry(Console& c, int last_item) {
  // Reset before clearing, so that the whole screen is wiped and row 5 lies outside no viewport
  // left by the check pass.
  c.reset_viewport();
  c.clear();
  c.locate(5, 1);
  c.line_at(12, "ENTER MISSING TESTS (or press <ENTER> key)");
  c.line("  " + hyphens(60));
  c.print("  I.D. Field           Comparative Answer Field");
  if (last_item > kOneRowItems) {
    c.tab(64);
    c.print(" Talveron Wraps");
  }
  // Ends the heading row in both cases, with or without the note at column 64.
  c.line();
  c.line("  " + hyphens(60));
  c.line();
  // The two blanks match the width of kShortPrompt, so the ruler stands over what is typed after
  // it.
  c.line("  " + std::string(answer_ruler(last_item)));
}

std::string ask_recheck(Console& c) {
  c.line();
  return c.prompt("RECHECK FOR ERROR (Y, [N])");
}

void show_scroll_head(Console& c) {
  c.clear();
  c.locate(2, 1);
  c.line_at(12, "SCROLL AND LINE EDITOR, FINAL VISUAL CHECK");
  c.line(kPassDashes);
  c.line_at(20, "  S   scroll starts at line 1");
  c.line_at(20, "  S5  scroll starts at line 5");
  c.line_at(20, "  5   only line 5 in edit mode");
  c.line(kPassDashes);
  c.set_viewport(8, 24);
}

std::string ask_scroll_command(Console& c) {
  c.line();
  return c.prompt("(S)CROLL &/OR LINE # or <ENTER> key");
}

void show_scroll_page(Console& c) {
  // An earlier page leaves the viewport at row 11. Widening it to row 8 lets clear wipe the old
  // page heading while the scroll head in rows 2 to 7 stays.
  c.set_viewport(8, 24);
  c.clear();
  c.locate(9, 9);
  c.line("PRESS <RETURN> FOR NEXT LINE OR (S)TOP OR (E)DIT");
  c.line(kPassDashes);
  c.set_viewport(11, 24);
  // Leaves row 11 blank, so the first scrolled line appears in row 12.
  c.line();
}

std::string ask_scroll_step(Console& c) { return c.prompt("  "); }

void show_not_written(Console& c) { c.line_at(5, "(NOT A LINE OF THE FILE: AN EDIT HERE IS NOT SAVED)"); }

void show_no_such_line(Console& c, long number, long last_line) {
  c.beep();
  c.line("NO LINE " + std::to_string(number) + " (LINE NUMBERS ARE 0 TO " + std::to_string(last_line) + ")");
}

std::string ask_corrected_name(Console& c, std::string_view raw_name) {
  c.reset_viewport();
  c.clear();
  c.locate(5, 10);
  c.print("CORRECTED DATA FILE NAME [" + std::string(raw_name) + "]");
  // The empty prompt only adds the question mark after the bracket and reads the reply. An empty
  // reply is returned as such; corrected_file_name supplies the default.
  return c.prompt("");
}

void show_saved(Console& c, int line_count, std::string_view name) {
  c.line();
  c.line(plain_integer(line_count) + " RECORDS IN " + std::string(name));
}

void show_not_saved(Console& c, std::string_view name, std::string_view reason) {
  c.line();
  c.beep();
  c.line("COULD NOT WRITE " + std::string(name) + ":");
  c.line(reason);
  c.line("NOTHING WAS CHANGED ON DISK.  PLEASE ENTER ANOTHER NAME.");
  // Gives time to read the message before ask_corrected_name clears the screen.
  c.pause(3);
}

}  // namespace tal::talfixup
