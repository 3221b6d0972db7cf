// Reading one scanned page: the sheet found by its registration marks, its
// sheet code, and every column's marks, into one line of the raw deck as
// the card reader wrote it: the ID digits, a blank, the answers A-E, a blank
// where no bubble of a column is marked, and the reader's failure code where
// a column cannot be read with confidence ("Y" in the ID field, "F" in the
// answer field).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <opencv2/core.hpp>

#include "talscan/sheet_code.h"

namespace tal::talscan {

// A column that could not be read with confidence, and why.
struct FlaggedColumn {
  int column = 0;          // card column, 1-9 or 11 to 10 + questions
  std::string why;         // "two marks", "a light mark", ...
  std::string crop_png;    // the sheet around the column, as a PNG file's bytes
};

struct SheetReading {
  // Whether a sheet was found on the page; when not, `reason` says why and
  // nothing else is set.
  bool found = false;
  std::string reason;
  // The sheet code read; nothing when it could not be read. Such a sheet
  // is not read at all (its place on the page is not confirmed): `card` is
  // the failure line for `questions` (the fallback count) and `reason`
  // says why.
  std::optional<SheetCode> code;
  int questions = 0;
  // The raw deck line, 10 + questions characters (the ID field alone when
  // the question count is not known: no code and no fallback).
  std::string card;
  std::vector<FlaggedColumn> flagged;
  // How the page lay: the sheet's turn in degrees (clockwise), its scale in
  // dots per inch, and the mark threshold learned on it (a bubble's
  // darkness, 0 white to 1 black).
  double rotation = 0;
  double dpi = 0;
  double threshold = 0;
};

// Reads the page, an 8-bit grey image. `fallback_questions` is the question
// count of the failure line when the sheet code cannot be read (0: none
// known; `card` then holds the ID field alone).
SheetReading read_sheet(const cv::Mat& grey, int fallback_questions = 0);

// The raw deck line of a page on which no sheet was found: a failure code
// in every ID column, a blank, and one in every answer column.
std::string unread_card(int questions);

}  // namespace tal::talscan
