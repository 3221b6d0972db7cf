// CONTEST.HTML: the contest's results on one page that needs nothing
// outside itself, for a school's web site and for the notice board. Every
// value is the text of the spreadsheet file it comes from, so the page
// agrees with the printed reports; a file that is missing leaves its
// section out with a line naming the program that makes it.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "common/contest/clock.h"
#include "talreport/contest_files.h"

namespace tal::talreport {

inline constexpr const char* kPageFile = "CONTEST.HTML";

struct PageOptions {
  std::string contest_name;
  DateTime at;
  // The pairs the copy index flags, with their evidence; left out of a page
  // that is published.
  bool copy_index = false;
};

// The students ranked within this many places are the winners.
inline constexpr int kWinnerPlaces = 3;
// A pair of cards is flagged when the chance of its agreement, corrected
// for the number of pairs compared, is below this.
inline constexpr double kCopyFlagLevel = 0.05;

// Where the page goes, a piece at a time.
using PageOutput = std::function<void(std::string_view)>;

// Writes the page to `out` in pieces of about a megabyte, reading each
// table's rows from its file as it goes, so that a table of a million rows
// never stands whole in memory. Throws what `out` or a file's read throws.
void write_contest_page(const ContestFiles& files, const PageOptions& options, const PageOutput& out);

}  // namespace tal::talreport
