#include "talfixup/line_editor.h"

#include "common/text/card_text.h"
#include "talfixup/replies.h"

namespace tal::talfixup {

namespace {

constexpr std::size_t kIdWidth = 9;

std::string replaced_id(const std::string& line, const std::string& reply) {
  const std::string answers = line.size() > kIdWidth ? line.substr(kIdWidth) : std::string();
  return reply.substr(0, kIdWidth) + answers;
}

}  // namespace

OldReply old_reply(std::string_view typed) {
  const std::string reply = upper_case(typed);
  if (reply.empty()) return {OldAction::kNoChange, {}};
  if (ends_editing(reply)) return {OldAction::kSave, {}};
  return {OldAction::kEdit, reply};
}

EditResult apply_edit(std::string& line, std::string_view edit_mode, std::string_view new_typed) {
  const std::string reply = upper_case(new_typed);
  if (reply.empty()) return EditResult::kNoChange;
  if (edit_mode == kReplaceId) {
    line = replaced_id(line, reply);
  } else if (edit_mode == kReplaceLine) {
    line = reply;
  } else {
    const std::size_t at = line.find(edit_mode);
    if (at == std::string::npos) return EditResult::kNoFind;
    line.replace(at, edit_mode.size(), reply);
  }
  return EditResult::kChanged;
}

}  // namespace tal::talfixup
