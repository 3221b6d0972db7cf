// The team tables of a text file: every block that begins with a label line
// "AVERAGE OF ALL SCORES...", with one team point per row.
//
// A table is the label line, the line after it (the subtitle), three more
// lines, then the rows up to an empty line, a line beginning with "-----" or
// the end of the file. A block whose third line after the subtitle begins
// with the scale of the team graph ("  0        10") is a graph appended to
// PRINT.FIL by an earlier run and is passed over.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/contest/school_table.h"

namespace tal::talgraph {

struct TeamTable {
  std::string title;     // the label line without leading and trailing blanks
  std::string subtitle;  // the next line, trimmed likewise
  std::vector<TeamPoint> points;  // in row order, as many as the table has rows
  std::vector<std::string> teams = {};  // each row's team (team_label), beside its point
};

// The team a row stands for: the first word before the X columns (the
// school code in the scoring program's table, the year in a table of
// several years); empty when those columns are blank.
std::string team_label(std::string_view row);

// The tables in file order. A table with its rows ended by an empty line or
// a rule is kept even without rows; a file that ends inside a table head, or
// before the first row, gives no table for it.
std::vector<TeamTable> team_tables(const std::vector<std::string>& lines);

// What a file holds: its tables, and how many graphs of an earlier run were
// passed over. A file without tables is one whose tables have all been
// graphed when it holds such graphs, and one without any table otherwise.
struct TableSearch {
  std::vector<TeamTable> tables;
  int earlier_graphs = 0;
};
TableSearch search_tables(const std::vector<std::string>& lines);

}  // namespace tal::talgraph
