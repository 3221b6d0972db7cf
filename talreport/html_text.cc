/*
 * Passes text to the common markup escaper, with high bytes shown as question marks.
 */
#include "talreport/html_text.h"

#include "common/text/markup_text.h"

namespace tal::talreport {

std::string html_escaped(std::string_view text) { return markup_text(text, HighBytes::kQuestionMark); }

}  // namespace tal::talreport
