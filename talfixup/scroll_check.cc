#include "talfixup/scroll_check.h"

#include <string>

#include "common/card_text.h"
#include "common/numeric.h"
#include "talfixup/replies.h"

namespace tal::talfixup {

namespace {

bool held(long line, int line_count) { return line >= 1 && line <= line_count; }

ScrollMove to_line(ScrollMove::Kind kind, long line, int line_count) {
  if (!held(line, line_count)) return {ScrollMove::kNoSuchLine, line};
  return {kind, line};
}

}  // namespace

ScrollMove scroll_command(std::string_view reply, int line_count) {
  const std::string command = upper_case(reply);
  if (command.empty() || ends_editing(command)) return {ScrollMove::kSave, 0};
  if (command[0] != 'S') return to_line(ScrollMove::kEditLine, rounded_value(command), line_count);
  const long from = rounded_value(std::string_view(command).substr(1));
  return to_line(ScrollMove::kScrollFrom, from == 0 ? 1 : from, line_count);
}

ScrollMove scroll_step(std::string_view reply, long line, int line_count) {
  const std::string step = upper_case(reply);
  if (ends_editing(step)) return {ScrollMove::kSave, line};
  if (step.empty()) {
    if (line >= line_count) return {ScrollMove::kEndOfLines, line};
    return {ScrollMove::kNextLine, line + 1};
  }
  if (step == "E") return {ScrollMove::kEditScrolled, line};
  if (step == "S") return {ScrollMove::kCommand, line};
  return {ScrollMove::kRedrawPage, line};
}

}  // namespace tal::talfixup
