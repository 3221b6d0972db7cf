// Telling marks from empty bubbles, erasures and stray pencil on one sheet,
// from the darkness of its bubbles alone. The threshold is the sheet's own:
// most bubbles of a sheet are empty, so their level is the sheet's paper
// and print; the columns' darkest bubbles that stand well clear of it are
// the student's marks, so their level is the student's pencil. A bubble is
// then judged by where it stands between the two.
#pragma once

#include <string>
#include <vector>

namespace tal::talscan {

// One card column's bubbles: the characters they stand for and the
// darkness measured in each (0 white, 1 black).
struct ColumnDarkness {
  int column = 0;
  std::string choices;
  std::vector<double> darkness;
};

// What a column reads as: the marked character, ' ' when no bubble is
// marked, or the failure code ('Y' in the ID field, 'F' among the answers)
// with the reason.
struct ColumnMark {
  char read = ' ';
  std::string why;  // empty unless the column is flagged
};

struct SheetMarks {
  std::vector<ColumnMark> columns;  // one per column given, in order
  double empty_level = 0;           // the darkness of an empty bubble
  double mark_level = 0;            // the darkness of a mark
  double threshold = 0;             // a bubble at least this dark is marked
};

SheetMarks judge_marks(const std::vector<ColumnDarkness>& columns);

}  // namespace tal::talscan
