/*
 * Turns replies in the scroll check into moves and finds the text behind a line number. Each move
 * carries the line it concerns, and numbers outside 0 to the last line become kNoSuchLine, still
 * carrying the number so that it can be shown.
 */
#include "talfixup/scroll_check.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "common/text/card_text.h"
#include "common/text/numeric.h"
#include "talfixup/replies.h"

namespace tal::talfixup {

namespace {

ScrollMove to_line(ScrollMove::Kind kind, long line, long last_line) {
  if (line < 0 || line > last_line) return {ScrollMove::kNoSuchLine, line};
  return {kind, line};
}

}  // namespace

// A file shorter than kScrollSlots still offers the slots past its end.
long last_scroll_line(int line_count) { return std::max<long>(kScrollSlots, line_count); }

ScrollMove scroll_command(std::string_view reply, long last_line) {
  const std::string command = upper_case(reply);
  // Tested before the leading S, or STOP would be taken for a scroll command.
  if (command.empty() || ends_editing(command)) return {ScrollMove::kSave, 0};
  if (command[0] != 'S') return to_line(ScrollMove::kEditLine, rounded_value(command), last_line);
  const long from = rounded_value(std::string_view(command).substr(1));
  return to_line(ScrollMove::kScrollFrom, from == 0 ? 1 : from, last_line);
}

ScrollMove scroll_step(std::string_view reply, long line, long last_line) {
  const std::string step = upper_case(reply);
  if (ends_editing(step)) return {ScrollMove::kSave, line};
  // Stepping past the last line gives kNoSuchLine with line + 1.
  if (step.empty()) return to_line(ScrollMove::kNextLine, line + 1, last_line);
  if (step == "E") return {ScrollMove::kEditScrolled, line};
  if (step == "S") return {ScrollMove::kCommand, line};
  return {ScrollMove::kRedrawPage, line};
}

std::string& ScrollSlots::line(long number) {
  if (number < 0 || number > last()) throw std::out_of_range("no scroll slot " + std::to_string(number));
  // Text for a slot the file does not fill is kept in unwritten_, apart from the store.
  if (written(number)) return store_.line(static_cast<int>(number));
  return unwritten_[number];
}

}  // namespace tal::talfixup
