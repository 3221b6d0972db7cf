// Numbers printed without a picture template: a sign position, the digits
// and one trailing blank.
#pragma once

#include <string>

namespace tal {

// " 25 " for 25, "-3 " for -3.
std::string plain_integer(long value);
// The same put at the end of a line being built.
void append_plain_integer(std::string& line, long value);

// The value to 7 significant digits, trailing zeros and point dropped and no
// 0 before the point of a value below 1: " 72.4 ", " .5 ", "-1.25 ".
std::string plain_real(float value);

// The value through one printf conversion of a double ("%.2f", "%.0f",
// "%.3g"), the sign dropped where the text shows no digit but 0 ("-0",
// "-0.00" become "0", "0.00"): no report shows a negative zero.
std::string printf_number(const char* conversion, double value);

}  // namespace tal
