// The suite's 8-bit text as the page and the workbook show it. The decks
// and the files made from them hold one byte a character, read as Latin-1;
// both files want UTF-8, and neither may hold a control character (a NUL
// cuts a sheet's cell, and most of them are no character of XML at all).
// Both take their text from the one conversion here, so a value reads the
// same on the page and in its cell.
#pragma once

#include <string>
#include <string_view>

namespace tal::talreport {

// The bytes as UTF-8, each read as its Latin-1 character: printable ASCII
// as it stands, 0xA0-0xFF as the two bytes of their character (0xE9 "é"),
// and every control byte, NUL, tab and line ends included, and the control
// codes 0x80-0x9F "?". One character for each byte, so a width counted in
// bytes is counted in characters.
std::string shown_text(std::string_view bytes);

}  // namespace tal::talreport
