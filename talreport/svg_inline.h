// A picture of the folder put into the page as markup. Only pictures of
// the kind the suite's programs draw (common/files/svg.h: the score chart,
// the team graphs) are taken: their elements, each with the attributes the
// writer gives it, and every attribute's value one the writer writes: a
// number, one of the suite's colours and names, a rotation by numbers.
// What is not on these lists refuses the whole picture, so nothing that a
// browser would fetch or run (no form of url(), no script, no link) can
// come in. The picture is rebuilt from what was read, every text in it
// made UTF-8 (shown_text.h) and escaped again.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tal::talreport {

// The picture's <svg> element with role="img" and the label as its text
// alternative, or nothing when the document is not such a picture.
std::optional<std::string> inline_svg(std::string_view document, std::string_view label);

}  // namespace tal::talreport
