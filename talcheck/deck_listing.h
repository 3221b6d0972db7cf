// The first three cards of a deck as the verification program lists them
// under the ruler, with card column 11 under the ruler's "1": the key and
// weight cards with their trailing blanks removed and underscores up to the
// last answer column, the first answer card as read.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tal::talcheck {

// The screen lines of deck line n (1 .. 3): one line for a text of at most
// 60 characters, otherwise a second line at column 16 with the text from
// its column 61 on.
std::vector<std::string> listing_lines(int n, std::string_view line, int last_column);

}  // namespace tal::talcheck
