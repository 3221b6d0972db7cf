#include "talfixup/replies.h"

#include <algorithm>
#include <climits>

#include "common/console/bye_reply.h"
#include "common/text/card_text.h"
#include "common/text/numeric.h"

namespace tal::talfixup {

namespace {

// A reply of one character that is a valid replacement.
FlagReply flag_reply(std::string_view typed, std::string_view replacements) {
  const std::string reply = upper_case(typed);
  if (ends_editing(reply)) return {FlagAction::kSave, ' ', {}};
  if (reply == "R" || reply == "RL") return {FlagAction::kEdit, ' ', reply};
  if (reply.size() == 1 && replacements.find(reply[0]) != std::string_view::npos) {
    return {FlagAction::kReplace, reply[0], {}};
  }
  return {};
}

}  // namespace

bool ends_editing(std::string_view reply) {
  const std::string upper = upper_case(reply);
  return upper == "STOP" || upper == "BYE";
}

IntroChoice intro_choice(std::string_view reply) {
  if (is_exact_bye(reply)) return IntroChoice::kBye;
  if (reply == "Y" || reply == "y") return IntroChoice::kInstructions;
  return IntroChoice::kFileName;
}

bool repeat_instructions(std::string_view reply) { return reply == "Y" || reply == "y"; }

int last_item_from(long value) {
  if (value < 1 || value > kMostItems) return kMostItems;
  return static_cast<int>(value);
}

SearchMode search_mode_from(std::string_view reply) {
  return reply.empty() || reply == "2" ? SearchMode::kFsOnly : SearchMode::kBlanksAndFs;
}

int start_line_from(std::string_view reply) {
  return static_cast<int>(std::clamp(rounded_value(reply), 1L, static_cast<long>(INT_MAX)));
}

FlagReply id_flag_reply(std::string_view typed) { return flag_reply(typed, " 0123456789"); }

FlagReply answer_flag_reply(std::string_view typed) { return flag_reply(typed, " ABCDE"); }

MissingTest missing_test_reply(std::string_view typed) {
  std::string reply = upper_case(typed);
  if (reply.empty()) return {MissingAction::kEnd, {}};
  if (reply == "STOP") return {MissingAction::kSave, {}};
  return {MissingAction::kAppend, std::move(reply)};
}

RecheckChoice recheck_choice(std::string_view reply) {
  if (ends_editing(reply)) return RecheckChoice::kSave;
  if (reply.empty() || reply == "N" || reply == "n") return RecheckChoice::kScroll;
  return RecheckChoice::kRecheck;
}

std::string corrected_file_name(std::string_view reply, std::string_view raw_name) {
  return std::string(reply.empty() ? raw_name : reply);
}

}  // namespace tal::talfixup
