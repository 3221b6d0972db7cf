// The "INDIVIDUAL ANSWER SHEETS" section of PRINT.FIL.
#pragma once

#include <string>
#include <string_view>

#include "common/contest/card_scoring.h"

namespace tal::talveron {

// The section's two heading lines and the empty line after them.
std::string answer_sheets_heading(const std::string& stamp);

// The three lines of one card's answer sheet: the card from column 11 to its
// end, the counts and score, the result string, and an empty line.
std::string answer_sheet(std::string_view card, int test_number, const CardScore& score);

}  // namespace tal::talveron
