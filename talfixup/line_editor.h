// The OLD-replaced-by-NEW line editor: the operator names what to replace
// at the OLD prompt and types its replacement at the NEW prompt.
#pragma once

#include <string>
#include <string_view>

namespace tal::talfixup {

// Edit modes named at the OLD prompt (or by a reply at a flagged position).
inline constexpr std::string_view kReplaceId = "R";     // columns 1 to 9
inline constexpr std::string_view kReplaceLine = "RL";  // the whole line

// What a reply at the OLD prompt asks for.
enum class OldAction {
  kNoChange,  // empty reply
  kSave,      // STOP or BYE: on to the save step
  kEdit,      // anything else: the NEW step in that edit mode
};

struct OldReply {
  OldAction action = OldAction::kNoChange;
  std::string edit_mode;  // the reply upper-cased, for kEdit
};

// The reply as typed, blanks included.
OldReply old_reply(std::string_view typed);

enum class EditResult {
  kNoChange,  // the NEW reply was empty: the line stays as it was
  kChanged,
  kNoFind,  // the edit mode's text is not in the line: the line stays
};

// Applies the NEW reply (as typed, blanks included; it is upper-cased) to
// the line in the edit mode:
//   "R"   the first 9 characters of the reply, then the line from column 10
//         on; a shorter reply is not padded, so the answers move left;
//   "RL"  the reply becomes the line, at any length;
//   other the first occurrence of the edit mode's text in the line is
//         replaced by the reply.
EditResult apply_edit(std::string& line, std::string_view edit_mode, std::string_view new_typed);

}  // namespace tal::talfixup
