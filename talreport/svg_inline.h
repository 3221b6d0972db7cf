// A picture of the folder put into the page as markup. Only pictures of
// the kind the suite's programs draw are taken: the elements and attributes
// they use, no script, no link, no reference to anything outside. The
// picture is rebuilt from what was read, every value escaped again, so a
// picture altered by hand cannot bring anything else into the page.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tal::talreport {

// The picture's <svg> element with role="img" and the label as its text
// alternative, or nothing when the document is not such a picture.
std::optional<std::string> inline_svg(std::string_view document, std::string_view label);

}  // namespace tal::talreport
