// Text put into the page: the suite's 8-bit text as the page shows it
// (shown_text.h), with every character that markup gives a meaning to
// written as its character reference.
#pragma once

#include <string>
#include <string_view>

namespace tal::talreport {

// The text as UTF-8 with & < > " and ' escaped; a control byte becomes
// "?", as in its sheet of the workbook.
std::string html_escaped(std::string_view text);

}  // namespace tal::talreport
