// CONTEST.XLSX described: one sheet per spreadsheet file taken, each cell
// typed so that a spreadsheet keeps what the file says. IDs, codes and
// keys stay text with their leading zeros; numbers are numbers, as the
// file's text reads. The rows themselves are read from the file as the
// sheet is written (xlsx_file.h).
#pragma once

#include <string>
#include <vector>

#include "talreport/contest_files.h"

namespace tal::talreport {

inline constexpr const char* kWorkbookFile = "CONTEST.XLSX";

struct Cell {
  enum class Kind { kEmpty, kText, kNumber };
  Kind kind = Kind::kEmpty;
  std::string text;   // the text the cell shows (shown_text.h), for every kind
  double number = 0;  // for kNumber
};

// A sheet's name, its columns' kinds and widths; the header and rows are
// the file's.
struct SheetLayout {
  std::string name;             // the file's name without ".CSV"
  std::vector<bool> as_text;    // one per column: every value is text
  std::vector<double> widths;   // in characters, one per column
};

// Columns held as text whatever their values: the card's ID field and its
// parts, the answer key and the options.
bool text_column(const std::string& name);

// The layout of one file's sheet: a column is text when its name says so
// or one of its values has a leading zero.
SheetLayout sheet_layout(const std::string& name, const CsvFile& csv);

// A value's cell: in a column that is not text, a value that reads as a
// number is a number.
Cell cell_of(const std::string& text, bool as_text);

}  // namespace tal::talreport
