// Text put into markup (the SVG pictures, the contest's web page): every
// character that markup gives a meaning to is written as a reference, and
// nothing that a reader cannot decode gets through.
#pragma once

#include <string>
#include <string_view>

namespace tal {

// What becomes of a byte above 127.
enum class HighBytes {
  kLatin1Reference,  // the character reference of its code: the decks' 8-bit text read as Latin-1
  kQuestionMark,     // "?", as the spreadsheet files write it
};

// The text with & < > " and ' as references; a control character other
// than tab, CR and LF (which markup cannot hold, or holds invisibly) "?".
std::string markup_text(std::string_view text, HighBytes high);

}  // namespace tal
