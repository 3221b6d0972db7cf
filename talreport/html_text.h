// Text put into the page: every character that markup gives a meaning to
// is written as its character reference.
#pragma once

#include <string>
#include <string_view>

namespace tal::talreport {

// The text with & < > " and ' escaped; bytes that are no printable ASCII
// (the spreadsheet files hold none) become "?" as in those files.
std::string html_escaped(std::string_view text);

}  // namespace tal::talreport
