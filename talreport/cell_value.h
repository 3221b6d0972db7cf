// How a value of a spreadsheet file reads: as a number, or as text that
// must keep every character (codes and IDs with leading zeros).
#pragma once

#include <string_view>

namespace tal::talreport {

// An optional "-", digits with at most one point and at least one digit,
// and for a tiny probability an exponent of "e", a sign and digits: the
// forms in which the suite's files write numbers ("12", "-3", ".5",
// "0.9602", "1.32e-49"). Blanks, signs elsewhere, other exponents ("1e5",
// "2E-3") and "%" overflow marks are text.
bool is_number(std::string_view text);

// A 0 followed by another digit ("027", "-012"): a code whose zeros a
// number would lose.
bool has_leading_zero(std::string_view text);

// The number the text reads as; call only when is_number() holds.
double number_value(std::string_view text);

}  // namespace tal::talreport
