/*
 * Turns scores into a text histogram, one row per whole-number bin from the highest down, with a
 * separate block of totals. Bins between scores that hold none still get a row.
 */
#include "common/contest/histogram.h"

#include <cmath>

#include "common/text/picture.h"

namespace tal {

// 79.4 gives floor(79.95) = 79 and 79.5 gives 80. Floor, unlike a bare cast, also rounds negative
// sums down.
int bin_of(double value) { return static_cast<int>(std::floor(value + static_cast<double>(0.55f))); }

int score_bin(float score) { return bin_of(score); }

namespace {

std::string bin_row(int frequency, int bin) {
  return picture_in_columns("###    ### \\\\", {frequency, bin, ":"}) + std::string(frequency, 'X');
}

std::string empty_row(int bin) { return picture("  \\\\   ### \\\\", {"0", bin, ":"}); }

}  // namespace

std::vector<std::string> histogram_rows(const std::vector<float>& ascending_scores) {
  std::vector<std::string> rows;
  if (ascending_scores.empty()) return rows;
  int top = score_bin(ascending_scores.back());
  int frequency = 0;
  int bin = top;
  // Walk from the highest score down; past the lowest, a bin one below it
  // closes the last row.
  for (auto i = static_cast<long>(ascending_scores.size()) - 1; i >= -1; --i) {
    // Needs ascending input. For 70, 72, 72 the rows are 72 with two, an empty 71, then 70 with
    // one, written when i = -1 makes the bin 69.
    bin = i >= 0 ? score_bin(ascending_scores[static_cast<std::size_t>(i)]) : bin - 1;
    if (bin == top) {
      ++frequency;
      continue;
    }
    rows.push_back(bin_row(frequency, top));
    // Leaves before the made-up closing bin can start a row.
    if (i < 0) break;
    for (int h = top - 1; h > bin; --h) rows.push_back(empty_row(h));
    top = bin;
    frequency = 1;
  }
  return rows;
}

std::string histogram_totals(float average, float deviation, int number) {
  return picture("\\       \\            ###.##", {"AVERAGE =", average}) + "\n" +
         picture("\\                  \\ ###.##", {"STANDARD DEVIATION =", deviation}) + "\n" +
         "NUMBER =             " + picture("###", {number}) + "\n";
}

}  // namespace tal
