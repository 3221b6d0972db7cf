// CONTEST.XLSX described: one sheet per spreadsheet file read, each cell
// typed so that a spreadsheet keeps what the file says. IDs, codes and
// keys stay text with their leading zeros; numbers are numbers, as the
// file's text reads.
#pragma once

#include <string>
#include <vector>

#include "talreport/contest_files.h"

namespace tal::talreport {

inline constexpr const char* kWorkbookFile = "CONTEST.XLSX";

struct Cell {
  enum class Kind { kEmpty, kText, kNumber };
  Kind kind = Kind::kEmpty;
  std::string text;   // the file's text, for every kind
  double number = 0;  // for kNumber
};

struct Sheet {
  std::string name;  // the file's name without ".CSV"
  std::vector<std::string> header;
  std::vector<std::vector<Cell>> rows;
  std::vector<double> widths;  // in characters, one per column
};

struct Workbook {
  std::vector<Sheet> sheets;
};

// Columns held as text whatever their values: the card's ID field and its
// parts, the answer key and the options.
bool text_column(const std::string& name);

// The sheet of one file: a column is text when its name says so or one of
// its values has a leading zero; in other columns a value that reads as a
// number is a number.
Sheet sheet_of(const std::string& name, const CsvSheet& csv);

// The sheets in the order of kSheetFiles, for the files that were read.
Workbook contest_workbook(const ContestFiles& files);

}  // namespace tal::talreport
