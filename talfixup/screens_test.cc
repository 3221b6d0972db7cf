/*
 * Draws the screens on a MemoryConsole and compares the resulting rows, cursor positions, bells
 * and pauses with the expected ones. A console is given its replies in advance and hands them out
 * in order, one to each question. Calls in a test usually share one console, so each expected row
 * number depends on all the output before it; adding a line to a screen shifts the rows that
 * follow. Most checks concern alignment: lines, rulers and markers have to agree on where a card
 * column stands.
 */
#include "talfixup/screens.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "common/console/memory_console.h"

namespace tal::talfixup {
namespace {

using Rows = std::vector<std::pair<int, std::string>>;

// Columns count from 1, so text at column 25 has 24 blanks before it.
std::string at(int column, const std::string& text) { return std::string(column - 1, ' ') + text; }
const std::string kDashes80(80, '-');
const std::string kDashes64(64, '-');

// Rows not listed are not checked. Row text comes without trailing blanks: a prompt ending in "? "
// is expected as "?".
void expect_rows(const MemoryConsole& console, const Rows& rows) {
  for (const auto& [row, text] : rows) EXPECT_EQ(console.screen().row_text(row), text) << "row " << row;
}

// The text of two screen rows as one, for a ruler that wraps at column 80.
std::string wrapped_rows(const Screen& screen, int row) {
  // The row text has lost its trailing blanks, so the first row is padded to full width. Column 1
  // of the second row then always lands at index 80.
  std::string first = screen.row_text(row);
  first.resize(Screen::kColumns, ' ');
  return first + screen.row_text(row + 1);
}

// Every fifth item of a ruler is numbered in the item's own column: the
// ruler's character there is the item number's last digit.
void expect_ruler_over_items(const std::string& ruler, int first_card_column, int last_item) {
  // Card column c stands at screen column first_card_column + c - 1, and one less again as an
  // index from 0. Item n is card column n + 10: with a first column of 6, item 5 is at index 6 +
  // 10 + 5 - 2 = 19.
  for (int c = 1; c <= 9; ++c) EXPECT_EQ(ruler[first_card_column + c - 2], '0' + c) << "card column " << c;
  for (int item = 5; item <= last_item; item += 5) {
    EXPECT_EQ(ruler[first_card_column + 10 + item - 2], '0' + item % 10) << "item " << item;
  }
}

TEST(FixupScreens, OpeningScreensStandWhereTheOperatorLooks) {
  // Six replies for the six questions below, in the order they are asked.
  MemoryConsole c({"", "n", "RAW.DOC", "40", "1", "3"});
  EXPECT_EQ(ask_introduction(c), "");
  expect_rows(c, {{1, at(25, "Test Scanner Reading Errors")},
                  {3, kDashes80},
                  {5, at(15, "This program corrects optically scanned test data")},
                  {8, at(15, "campus tests and is critical for TALVERON scoring.")},
                  {13, at(18, "as they passed through the optical scanner")},
                  {16, at(17, "Press <ENTER> key for [suggested] responses.")},
                  {17, kDashes80},
                  {19, at(27, "INSTRUCTIONS (Y, [N])?")}});
  EXPECT_EQ(ask_instructions(c), "n");
  expect_rows(c, {{2, at(30, "Editing Commands")},
                  {4, at(5, "Command               Response (at the OLD prompt)")},
                  {6, at(7, "BYE    goes to a save routine at any stage in editing.")},
                  {9, at(6, "<CR>    continues with no changes made.")},
                  {14, at(7, "        <CR> will continue wih no change if line is not entered).")},
                  {17, at(7, "       direct replacement with what is entered at the NEW prompt.")},
                  {19, kDashes80},
                  {21, at(20, "REPEAT INSTRUCTIONS (Y, [N])? n")}});
  // These three questions, the line count and the start line question share one screen, so they
  // are checked together once the last has been answered. The blank rows 16 and 18 come from
  // show_line_count.
  EXPECT_EQ(ask_raw_deck_name(c), "RAW.DOC");
  EXPECT_EQ(ask_last_item(c), 40);
  EXPECT_EQ(ask_search_mode(c), "1");
  show_line_count(c, 25);
  EXPECT_EQ(ask_start_line(c), "3");
  expect_rows(c, {{5, "NAME OF TEST DATA STORAGE FILE FROM CARD READER? RAW.DOC"},
                  {7, "NUMBER OF LAST ITEM MARKED ON ANSWER SHEET [100]"},
                  {8, "(All answers beyond this point will be deleted)? 40"},
                  {10, "WHEN SEARCHING ANSWER FIELD FOR READING (F)AILURES"},
                  {11, std::string(50, '-')},
                  {12, at(10, "CHECK for BLANKS and Fs    (1)")},
                  {13, at(10, "          Fs only          [2]")},
                  {15, at(10, "Please enter 1, [2] or BYE? 1")},
                  {16, ""},
                  {17, " 25 LINES OF DATA IN FILE."},
                  {18, ""},
                  {19, "ENTER START LINE NUMBER [0]? 3"}});
}

TEST(FixupScreens, AMissingRawDeckBeepsAndPauses) {
  MemoryConsole c;
  // The message starts in row 3 because two rows are ended first, one on each side of the beep.
  show_not_found(c, "nofile.doc");
  EXPECT_EQ(c.bells(), 1);
  EXPECT_EQ(c.pauses(), std::vector<int>{3});
  expect_rows(c, {{3, "Could not find: nofile.doc"}, {4, ""}, {5, "Enter BYE if you do not have a valid file name."}});
}

TEST(FixupScreens, CheckPassHeadKeepsRows1To7) {
  MemoryConsole c;
  show_check_pass_head(c);
  expect_rows(c, {{1, ""},
                  {2, at(8, "OLD-replaced-by-NEW line editor + special codes")},
                  {3, kDashes64},
                  {4, at(8, "<CR>   continues with no changes made")},
                  {5, at(8, " R     calls for replacement of ID field")},
                  {6, at(8, " RL    calls for replacement of entire line")},
                  {7, kDashes64}});
  // The first row that scrolls is 8, and the cursor already waits there for the first line of the
  // pass.
  EXPECT_EQ(c.screen().first_row(), 8);
  EXPECT_EQ(c.row(), 8);
}

TEST(FixupScreens, CardColumnsStandAtFixedScreenColumns) {
  const std::string line = "0Y2001007 ABCDEABCDEABCDEABCDEABCDEABCDEABCDEABCDEABCDEABCDEABCDEABCDE";  // 70
  MemoryConsole one_row;
  // A last item of 40 means 50 card columns, which fit on one row.
  show_line(one_row, 12, line.substr(0, 50), 40);
  EXPECT_EQ(one_row.screen().row_text(1), "12> " + line.substr(0, 50));
  EXPECT_EQ(one_row.row(), 2);

  MemoryConsole two_rows;
  show_line(two_rows, 3, line, 60);
  EXPECT_EQ(two_rows.screen().row_text(1), "3>  " + line.substr(0, 60));
  EXPECT_EQ(two_rows.screen().row_text(2), at(15, line.substr(60)));
  // Item 55 is card column 65, index 64 in the line. The second row puts card column 61 at screen
  // column 15, so column 65 stands at 19, which is 55 - 36.
  EXPECT_EQ(two_rows.screen().at(2, 55 - 36), line[55 + 10 - 1]);  // item 55 at screen column 19

  MemoryConsole short_line;
  show_line(short_line, 4, "012", 60);  // the second row is there, empty
  EXPECT_EQ(short_line.screen().row_text(1), "4>  012");
  EXPECT_EQ(short_line.row(), 3);

  MemoryConsole long_number;
  // The tab to column 5 cannot be met on a row already filled to that column, so the line goes to
  // row 2 and still starts at column 5.
  show_line(long_number, 1000, "012001007 A", 40);  // the number takes columns 1 to 5
  EXPECT_EQ(long_number.screen().row_text(1), "1000>");
  EXPECT_EQ(long_number.screen().row_text(2), "    012001007 A");
}

TEST(FixupScreens, MarkersStandUnderTheFlaggedCharacters) {
  // Fs at items 3 and 4 (card columns 13 and 14) and at item 55 (column 65)
  const std::string line = "Y12 01007 ABFFE" + std::string(49, 'A') + "F" + std::string(5, 'B');
  MemoryConsole c;
  // Two blank rows come first, then the line in rows 3 and 4, then the carets in row 5. Card
  // columns 1 and 4 stand at screen columns 5 and 8.
  show_id_failures(c, 7, line, 60, {1, 4});
  EXPECT_EQ(c.screen().row_text(3), "7>  " + line.substr(0, 60));
  EXPECT_EQ(c.screen().row_text(5), "    ^  ^");
  // Continues on the same console: blank rows 6 and 7, the line in rows 8 and 9, markers in rows
  // 10 and 11.
  show_answer_failures(c, 7, line, 60, {3, 4, 55});
  EXPECT_EQ(c.screen().row_text(8), "7>  " + line.substr(0, 60));
  EXPECT_EQ(c.screen().row_text(9), at(15, line.substr(60)));
  EXPECT_EQ(c.screen().at(8, 17), 'F');
  EXPECT_EQ(c.screen().at(9, 19), 'F');
  // Items 3 and 4 stand at screen columns 17 and 18, and the 4 after the carets is the number of
  // the last one. Item 55 gets a marker row of its own, since it belongs to the second row of the
  // line.
  EXPECT_EQ(c.screen().row_text(10), at(17, "^^4"));
  EXPECT_EQ(c.screen().row_text(11), at(19, "^55"));
  EXPECT_EQ(c.row(), 12);
}

TEST(FixupScreens, QuestionsAtFlaggedPositionsAndTheSeparator) {
  MemoryConsole c;
  show_id_question(c, 3);
  // No reply is read here, so the test ends the row that the question leaves open.
  c.line();
  show_item_question(c, 12);
  c.line();
  show_separator_marked(c, 7);
  show_line(c, 7, "012001007A ABC", 40);
  expect_rows(c, {{1, "3"}, {2, " 12?"}, {5, "7>          ( ) (SPACE NOT BLANK)"}, {6, "7>  012001007A ABC"}});
  EXPECT_EQ(c.screen().at(5, 14), ' ');  // between the parentheses, over column 10
  EXPECT_EQ(c.screen().at(6, 14), 'A');
}

TEST(FixupScreens, RulersNumberTheColumnsOfWhatIsTyped) {
  MemoryConsole c;
  show_new_ruler(c, "R", 40);
  show_new_ruler(c, "RL", 40);
  show_new_ruler(c, "RL", 60);
  show_new_ruler(c, "FF", 60);  // a search has no ruler
  c.print(std::string(kNewPrompt));
  const Screen& s = c.screen();
  EXPECT_EQ(s.row_text(1), "     123456789");
  expect_ruler_over_items(s.row_text(2), 6, 50);  // the typed line starts at column 6
  // Five blanks and 110 ruler characters make 115, so this ruler fills row 3 and runs 35
  // characters into row 4.
  expect_ruler_over_items(wrapped_rows(s, 3), 6, 100);
  // The prompt in row 5 also proves that the search mode printed nothing.
  EXPECT_EQ(s.row_text(5), "NEW?");

  MemoryConsole entry;
  show_missing_test_entry(entry, 60);
  // In row 7 the 47 characters of the heading replace the first of the 63 blanks before the note,
  // which leaves the note at column 64.
  expect_rows(entry, {{5, at(12, "ENTER MISSING TESTS (or press <ENTER> key)")},
                      {6, "  " + std::string(60, '-')},
                      {7, at(64, " Talveron Wraps").replace(0, 47, "  I.D. Field           Comparative Answer Field")},
                      {8, "  " + std::string(60, '-')},
                      {9, ""}});
  expect_ruler_over_items(wrapped_rows(entry.screen(), 10), 3, 100);  // after the prompt "? "
  EXPECT_EQ(entry.row(), 12);

  MemoryConsole short_entry;
  // A viewport left by a check pass must not survive: the entry has to reset it to write in rows 5
  // to 7.
  short_entry.set_viewport(8, 24);
  show_missing_test_entry(short_entry, 50);
  EXPECT_EQ(short_entry.screen().first_row(), 1);
  EXPECT_EQ(short_entry.screen().row_text(7), "  I.D. Field           Comparative Answer Field");
  expect_ruler_over_items(short_entry.screen().row_text(10), 3, 50);
  // With a last item of 50 the ruler takes one row, so the first reply is typed in row 11 instead
  // of 12.
  EXPECT_EQ(short_entry.row(), 11);
}

TEST(FixupScreens, ScrollCheckPages) {
  MemoryConsole c({"S", ""});
  show_scroll_head(c);
  EXPECT_EQ(ask_scroll_command(c), "S");
  show_scroll_page(c);
  show_line(c, 1, "555003000 ABC", 3);
  EXPECT_EQ(ask_scroll_step(c), "");
  // The command question has been wiped by show_scroll_page, so row 8 is blank again while the
  // head in rows 2 to 7 still stands.
  expect_rows(c, {{2, at(12, "SCROLL AND LINE EDITOR, FINAL VISUAL CHECK")},
                  {3, kDashes64},
                  {4, at(20, "  S   scroll starts at line 1")},
                  {6, at(20, "  5   only line 5 in edit mode")},
                  {7, kDashes64},
                  {8, ""},
                  {9, at(9, "PRESS <RETURN> FOR NEXT LINE OR (S)TOP OR (E)DIT")},
                  {10, kDashes64},
                  {11, ""},
                  {12, "1>  555003000 ABC"},
                  {13, "  ?"}});
  EXPECT_EQ(c.screen().first_row(), 11);

  MemoryConsole messages;
  // Even an empty line takes two rows with a last item of 60, which puts the next message in row
  // 3.
  show_line(messages, 0, "", 60);
  show_not_written(messages);
  show_no_such_line(messages, 807, 806);
  show_no_such_line(messages, -1, 900);
  expect_rows(messages, {{1, "0>"},
                         {2, ""},
                         {3, at(5, "(NOT A LINE OF THE FILE: AN EDIT HERE IS NOT SAVED)")},
                         {4, "NO LINE 807 (LINE NUMBERS ARE 0 TO 806)"},
                         {5, "NO LINE -1 (LINE NUMBERS ARE 0 TO 900)"}});
  // One bell for each missing line number; the note under an unfilled slot is silent.
  EXPECT_EQ(messages.bells(), 2);
}

TEST(FixupScreens, SaveStepOffersTheRawDecksName) {
  MemoryConsole c({""});
  // Starts from the scroll page's viewport, since the name question has to leave it to reach row
  // 5.
  c.set_viewport(11, 24);
  EXPECT_EQ(ask_corrected_name(c, "raw.doc"), "");
  show_saved(c, 25, "raw.doc");
  // The count brings its own trailing blank and the text adds another, hence two blanks before
  // RECORDS.
  expect_rows(c, {{5, at(10, "CORRECTED DATA FILE NAME [raw.doc]?")}, {6, ""}, {7, " 25  RECORDS IN raw.doc"}});
  EXPECT_EQ(c.screen().first_row(), 1);
}

}  // namespace
}  // namespace tal::talfixup
