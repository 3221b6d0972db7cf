// The scan run's raw deck and the failure codes on its lines.
#include "talscan/raw_deck.h"

namespace tal::talscan {

std::int64_t flagged_positions(const std::vector<ScannedSheet>& sheets) {
  std::int64_t flagged = 0;
  for (const ScannedSheet& sheet : sheets) flagged += flagged_positions(sheet.card);
  return flagged;
}

int flagged_lines(const std::vector<ScannedSheet>& sheets) {
  int lines = 0;
  for (const ScannedSheet& sheet : sheets) lines += flagged_positions(sheet.card) > 0 ? 1 : 0;
  return lines;
}

int pages_without_sheet(const std::vector<ScannedSheet>& sheets) {
  int pages = 0;
  for (const ScannedSheet& sheet : sheets) pages += sheet.reading.found ? 0 : 1;
  return pages;
}

std::string raw_deck_text(const std::vector<ScannedSheet>& sheets) {
  std::string text;
  for (const ScannedSheet& sheet : sheets) {
    text += sheet.card;
    text += "\r\n";
  }
  return text;
}

}  // namespace tal::talscan
