// The mark screening: an answer card with fewer than five marked questions
// is no test worth comparing and is dropped before the analyses.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tal::talcheck {

// Whether questions 1 .. items of the card hold at least five characters
// other than a blank (letters, digits and reader codes all count); the
// count stops at five.
bool has_five_marks(std::string_view line, int items);

// The cards that have five marks, in their order.
std::vector<std::string> screened_cards(std::vector<std::string> lines, int items);

}  // namespace tal::talcheck
