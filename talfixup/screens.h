// Every screen of the correction program, in the order the operator meets
// them. Replies read verbatim are the dialogue's to read, with the prompts
// named here; everything shown before such a read is here.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/console/console.h"

namespace tal::talfixup {

// Prompts of the replies read verbatim (shown exactly as they stand).
inline constexpr std::string_view kOldPrompt = "OLD? ";
inline constexpr std::string_view kNewPrompt = "NEW? ";
// At a flagged ID column, again at a flagged position, and in the
// missing-test entry.
inline constexpr std::string_view kShortPrompt = "? ";
// After show_item_question, which has shown the question itself.
inline constexpr std::string_view kNoPrompt = "";

// The introduction; returns the reply to "INSTRUCTIONS (Y, [N])".
std::string ask_introduction(Console& console);
// The editing commands; returns the reply to "REPEAT INSTRUCTIONS (Y, [N])".
std::string ask_instructions(Console& console);

// The raw deck's name as typed.
std::string ask_raw_deck_name(Console& console);
// The named file cannot be read; pauses 3 seconds.
void show_not_found(Console& console, std::string_view name);
// A reply that is no name of a file in this folder (typed_name.h), at the
// raw deck's name or the corrected deck's; pauses 3 seconds.
void show_name_refused(Console& console, std::string_view refusal);

// The whole number typed for the last item marked.
std::int16_t ask_last_item(Console& console);
// The reply to the search mode question, as typed.
std::string ask_search_mode(Console& console);
void show_line_count(Console& console, int count);
std::string ask_start_line(Console& console);

// The head of a check pass; later output scrolls in rows 8 to 24.
void show_check_pass_head(Console& console);

// A line as the operator checks it: "12>", then the line so that card column
// c stands at screen column c + 4. With a last item above 50 the line takes
// two rows, the second holding card columns 61 on from screen column 15.
void show_line(Console& console, int number, std::string_view line, int last_item);

// A line with failures in the ID field: the line and a caret under each.
void show_id_failures(Console& console, int number, std::string_view line, int last_item,
                      const std::vector<int>& columns);
// The question for one flagged ID column (the column number; the dialogue
// then reads with kShortPrompt, and again with kShortPrompt alone).
void show_id_question(Console& console, int column);

// A mark in column 10; the dialogue then shows the line and asks OLD.
void show_separator_marked(Console& console, int number);

// A line with failures in the answer field: the line and the marker rows.
void show_answer_failures(Console& console, int number, std::string_view line, int last_item,
                          const std::vector<int>& items);
// The question for one flagged item, " 12? "; the dialogue reads with
// kNoPrompt, and asks again by showing the question again.
void show_item_question(Console& console, int item);

// The NEW step's ruler for the edit modes "R" and "RL" (nothing for a
// search); its five blanks stand over kNewPrompt.
void show_new_ruler(Console& console, std::string_view edit_mode, int last_item);
void show_no_find(Console& console, std::string_view edit_mode);

// The missing-test entry's head and ruler; the dialogue then reads each
// missing test with kShortPrompt.
void show_missing_test_entry(Console& console, int last_item);
std::string ask_recheck(Console& console);

// The head of the scroll check; later output scrolls in rows 8 to 24.
void show_scroll_head(Console& console);
std::string ask_scroll_command(Console& console);
// A new scroll page; the scrolled lines follow in rows 11 to 24.
void show_scroll_page(Console& console);
// The reply after a scrolled line.
std::string ask_scroll_step(Console& console);
// Under a slot the file does not fill (slot 0, or past the last line).
void show_not_written(Console& console);
// A line number below 0 or above the last, typed or scrolled to.
void show_no_such_line(Console& console, long number, long last_line);

// The corrected deck's name, offering the raw deck's name as typed.
std::string ask_corrected_name(Console& console, std::string_view raw_name);
void show_saved(Console& console, int line_count, std::string_view name);
// The corrected deck could not be written, for the reason given (the
// system's words); the raw deck is as it was and the dialogue asks for the
// name again.
void show_not_saved(Console& console, std::string_view name, std::string_view reason);

}  // namespace tal::talfixup
