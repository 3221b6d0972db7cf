// What the operator's replies mean, question by question. Prompted replies
// arrive with their outer blanks removed; replies read verbatim (at flagged
// positions and in the missing-test entry) arrive as typed.
#pragma once

#include <string>
#include <string_view>

#include "talfixup/failure_flags.h"

namespace tal::talfixup {

// "STOP" or "BYE" in any letter case: on to the save step.
bool ends_editing(std::string_view reply);

enum class IntroChoice { kBye, kInstructions, kFileName };
// Only "BYE" and "bye" end the program at the introduction; "Y" or "y"
// shows the instructions; every other reply goes on to the file name.
IntroChoice intro_choice(std::string_view reply);

// "Y" or "y" at the repeat question shows the instructions again.
bool repeat_instructions(std::string_view reply);

// The last item from the reply's whole number: 1 to 100 stand; 0 (the empty
// reply), a number above 100 and a negative number give 100, so that no
// answer is cut away by a mistyped reply.
int last_item_from(long value);

// "2", and the empty reply that defaults to it, search for Fs only; any
// other reply searches for blanks and Fs. BYE is the caller's to test first.
SearchMode search_mode_from(std::string_view reply);

// The start line: the reply's numeric value rounded to the nearest whole
// number (halves to even); below 1, the empty reply included, gives 1.
int start_line_from(std::string_view reply);

// A reply at a flagged position.
enum class FlagAction {
  kAskAgain,  // empty or not a valid replacement: nothing changes
  kSave,      // STOP or BYE
  kEdit,      // R or RL: the NEW step in that edit mode
  kReplace,   // the flagged position becomes the replacement character
};

struct FlagReply {
  FlagAction action = FlagAction::kAskAgain;
  char replacement = ' ';  // for kReplace
  std::string edit_mode;   // for kEdit: "R" or "RL"
};

// At a flagged ID column: a single blank or a single digit replaces it.
FlagReply id_flag_reply(std::string_view typed);
// At a flagged item: a single blank or one of A to E (either case) replaces it.
FlagReply answer_flag_reply(std::string_view typed);

// A reply in the missing-test entry.
enum class MissingAction {
  kEnd,     // empty: on to the recheck question
  kSave,    // STOP: the save step
  kAppend,  // anything else, "BYE" included: a new line
};

struct MissingTest {
  MissingAction action = MissingAction::kEnd;
  std::string line;  // for kAppend: the reply upper-cased, at its typed length
};

MissingTest missing_test_reply(std::string_view typed);

enum class RecheckChoice {
  kSave,     // STOP or BYE
  kScroll,   // empty, "N" or "n": the scroll check
  kRecheck,  // anything else: another check pass from the same start line
};

RecheckChoice recheck_choice(std::string_view reply);

// The corrected deck's name: the reply, or the raw deck's name as typed
// when the reply is empty.
std::string corrected_file_name(std::string_view reply, std::string_view raw_name);

}  // namespace tal::talfixup
