// The reading-failure search of one line: which positions the card reader
// could not read. The reader writes "Y" where it failed in the ID field, "F"
// where it failed in the answer field, and a blank where it found no mark.
#pragma once

#include <string_view>
#include <vector>

namespace tal::talfixup {

// The answer field holds at most 100 items (card columns 11 to 110).
inline constexpr int kMostItems = 100;

// Which codes count as failures in the answer field.
enum class SearchMode { kFsOnly, kBlanksAndFs };

// The card columns 1 to 9 that hold "Y" or a blank, in ascending order.
// Columns a short line does not reach are not flagged.
std::vector<int> id_flags(std::string_view line);

// True when column 10, which separates the ID field from the answers, holds
// anything but a blank; a line that does not reach column 10 fails too.
bool separator_marked(std::string_view line);

// The items 1 to last_item whose column (item + 10) holds "F", or in the
// mode kBlanksAndFs "F" or a blank, in ascending order. Columns a short line
// does not reach are not flagged; "f" and "Y" are not failures here.
std::vector<int> answer_flags(std::string_view line, int last_item, SearchMode mode);

}  // namespace tal::talfixup
