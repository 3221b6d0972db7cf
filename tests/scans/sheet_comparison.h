// A card read from a synthetic scan against what the student did: for
// every kind of column, how many were read right, flagged, or read wrong
// without a flag (the one outcome that must never happen: a wrong answer
// or ID digit that nobody is asked to look at).
#pragma once

#include <array>
#include <string>

#include "tests/scans/synthetic_scan.h"

namespace tal::talscan::testing {

struct ColumnCounts {
  int columns = 0;
  int right = 0;    // what the column holds (for two marks: the flag)
  int flagged = 0;  // the failure code where a character was expected
  int wrong = 0;    // anything else: a wrong character, or two marks unflagged

  ColumnCounts& operator+=(const ColumnCounts& other);
};

struct SheetScore {
  std::array<ColumnCounts, kColumnKinds> id;       // by kind, the ID columns
  std::array<ColumnCounts, kColumnKinds> answers;  // by kind, the answer columns
  ColumnCounts strays;                             // the columns a stray line crosses
  int sheets = 0;

  SheetScore& operator+=(const SheetScore& other);
  ColumnCounts total() const;
  // Columns read wrong without a flag, of every kind.
  int wrong_unflagged() const;
  // Columns of two marks read as something else than the flag.
  int doubles_missed() const;
  // Flags on columns whose reading is sure (one clear mark, a change over
  // an erasure, none, an erasure alone), and such columns.
  int clear_flagged() const;
  int clear_columns() const;
  // The same for the columns marked plainly or left plainly empty (one
  // clear mark, none): no erasure on them.
  int plain_flagged() const;
  int plain_columns() const;
  // A table by kind, one row each, for the test's log.
  std::string table() const;
};

// The card read (a raw deck line) scored against the sheet; a card too
// short is scored as blank where it stops.
SheetScore compare(const FilledSheet& expected, const std::string& card_read);

}  // namespace tal::talscan::testing
