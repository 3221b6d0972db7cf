// The rows of carets printed under a line display to point at its flagged
// positions.
#pragma once

#include <string>
#include <vector>

namespace tal::talfixup {

// The ID field's marker row: a caret under each flagged card column c, at
// screen column c + 4, with no number.
std::string id_marker_row(const std::vector<int>& columns);

// The answer field's marker rows for the flagged items, in ascending order.
// Each marker is a caret followed by the item number. Items up to 50 stand
// on the first row, under screen column item + 14; items from 51 on stand on
// a second row, under screen column item - 36, and that row is started
// (after an empty first row, if need be) as soon as the first of them comes.
// Close neighbours overwrite the tail of the previous marker's number, as
// the cursor moves back before the caret is printed. The rows are the
// screen's text from column 1: one row, or two when an item above 50 is
// flagged.
std::vector<std::string> answer_marker_rows(const std::vector<int>& items);

}  // namespace tal::talfixup
