#include "talcheck/limit_prompt.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "common/text/numeric.h"

namespace tal::talcheck {

namespace {

constexpr std::string_view kNotANumber = "Please enter a whole number.";
constexpr std::string_view kNotAPercentage = "Please enter a percentage from 0 to 100.";

// The limit a reply gives, or why it is refused.
struct Reading {
  std::optional<int> value;
  std::string_view refusal;
};

Reading read_limit(const std::string& reply, LimitKind kind) {
  const std::optional<std::int16_t> value = whole_number(reply);
  if (!value) return {std::nullopt, kNotANumber};
  if (kind == LimitKind::kPercent && (*value < 0 || *value > 100)) return {std::nullopt, kNotAPercentage};
  return {*value, {}};
}

// The row that shows the prompt, found upwards from the cursor: a reply at
// the bottom row scrolls it up, and a long reply runs on to the rows below.
int prompt_row(const Console& c, std::string_view text, int column) {
  for (int row = c.row() - 1; row >= 1; --row) {
    const std::string shown = c.screen().row_text(row);
    const std::size_t at = static_cast<std::size_t>(column - 1);
    if (shown.size() >= at + text.size() && shown.compare(at, text.size(), text) == 0) return row;
  }
  return std::max(c.row() - 1, 1);
}

}  // namespace

int ask_limit(Console& c, std::string_view text, LimitKind kind) {
  const int column = c.column();
  bool reason_shown = false;
  for (;;) {
    const Reading reading = read_limit(c.prompt(text), kind);
    if (reading.value) {
      // The reason stood on the row below the prompt, where the cursor is.
      if (reason_shown) c.clear_band(c.row(), c.row());
      return *reading.value;
    }
    // The prompt, the refused reply and an older reason go; the reason and
    // the prompt come again in their places.
    const int row = prompt_row(c, text, column);
    c.clear_band(row, std::max(c.row(), row + 1));
    c.locate(row + 1, column);
    c.beep();
    c.print(reading.refusal);
    c.locate(row, column);
    reason_shown = true;
  }
}

}  // namespace tal::talcheck
