/*
 * Pads report text to a column and splits text into lines at '\n'.
 */
#include "talcheck/cards/column_text.h"

namespace tal::talcheck {

void move_to_column(std::string& text, int column) {
  const std::size_t line_start = text.rfind('\n') == std::string::npos ? 0 : text.rfind('\n') + 1;
  auto at = static_cast<int>(text.size() - line_start) + 1;  // the column the next character takes
  // After 5 characters the next column is 6: column 10 adds 4 blanks, column 6 nothing, column 3 a
  // new line and 2 blanks.
  if (at > column) {
    text += '\n';
    at = 1;
  }
  if (at < column) text.append(static_cast<std::size_t>(column - at), ' ');
}

std::vector<std::string> text_lines(const std::string& text) {
  std::vector<std::string> lines(1);
  for (char c : text) {
    if (c == '\n') lines.emplace_back();
    else lines.back() += c;
  }
  return lines;
}

}  // namespace tal::talcheck
