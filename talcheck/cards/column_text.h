// Building report text the way the screen and the report files print it:
// moving to a column pads the last line with blanks, or starts a new line
// first when that line already passes the column.
#pragma once

#include <string>
#include <vector>

namespace tal::talcheck {

void move_to_column(std::string& text, int column);

// The text's lines, split at '\n'.
std::vector<std::string> text_lines(const std::string& text);

}  // namespace tal::talcheck
