// Column access to card images and other fixed-column texts. Columns are
// numbered from 1; a column beyond the end of a text reads as a blank.
#pragma once

#include <string>
#include <string_view>

namespace tal {

// The character at column n, a blank beyond the text's end. Inline: the
// item passes read every column of every card through it.
inline char column_char(std::string_view text, int column) {
  if (column < 1 || static_cast<std::size_t>(column) > text.size()) return ' ';
  return text[static_cast<std::size_t>(column - 1)];
}

// Columns first..last; the part beyond the text's end is left out, so a
// range that lies wholly beyond it gives an empty text.
std::string columns(std::string_view text, int first, int last);

// The text filled with blanks up to the given length; a longer text stays whole.
std::string padded(std::string text, int length);

// The text without its leading and trailing blanks, as a printed field
// reads when it is taken on its own.
std::string trimmed(std::string_view text);

// Letters a-z become A-Z; all other characters stay.
std::string upper_case(std::string_view text);

}  // namespace tal
