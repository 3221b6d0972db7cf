#include "bench/calibration/calibration_table.h"

#include <cmath>
#include <cstdio>

namespace tal::calibration {

namespace {

template <class... Values>
std::string formatted(const char* format, Values... values) {
  char text[256];
  std::snprintf(text, sizeof text, format, values...);
  return text;
}

std::string share_text(double numerator, double denominator) {
  return denominator > 0 ? formatted("%.2f", numerator / denominator) : "-";
}

std::string power_heading() {
  std::string heading;
  for (double share : kCopyShares) {
    const int percent = static_cast<int>(std::lround(100 * share));
    heading += formatted(" | %4s", ("n" + std::to_string(percent)).c_str());
    for (const char* column : {"B%df", "B%dt", "B%dr", "P%df", "P%dt", "P%dr"}) {
      heading += formatted(" %5s", formatted(column, percent).c_str());
    }
  }
  return heading;
}

std::string power_columns(const CellResult& result) {
  std::string columns;
  for (const Detection& d : result.detection) {
    if (!result.power) {
      columns += formatted(" | %4s", "-");
      for (int c = 0; c < 6; ++c) columns += formatted(" %5s", "-");
      continue;
    }
    columns += formatted(" | %4d", d.planted);
    for (const auto& [fitted, truth] : {std::pair{d.fitted_bonferroni, d.truth_bonferroni},
                                       std::pair{d.fitted_count_level, d.truth_count_level}}) {
      columns += formatted(" %5s %5s %5s", share_text(fitted, d.planted).c_str(),
                           share_text(truth, d.planted).c_str(), share_text(fitted, truth).c_str());
    }
  }
  return columns;
}

}  // namespace

std::string table_heading(bool power) {
  std::string heading = formatted("%-11s %6s %5s %5s %5s %5s %5s %7s %7s %8s", "shape", "cards", "items", "decks",
                                  "made", "anyB", "maxB", "r.001", "r1e-5", "ms/deck");
  return power ? heading + power_heading() : heading;
}

std::string table_line(const CellResult& result, bool power) {
  const double computed = result.computed;
  std::string line = formatted("%-11s %6d %5d %5d %5s %5s %5d %7.2f %7.2f %8.1f",
                               std::string(testing::kind_name(result.cell.shape)).c_str(), result.cell.cards,
                               result.cell.items, result.decks, share_text(result.computed, result.decks).c_str(),
                               share_text(result.decks_flagged, computed).c_str(), result.most_flags,
                               result.count_ratio, result.far_ratio, 1000 * result.seconds);
  return power ? line + power_columns(result) : line;
}

}  // namespace tal::calibration
