// SCAN.CSV's rows, one per raw deck line.
#include "talscan/scan_csv.h"

#include <cmath>
#include <cstdio>

#include "common/files/csv.h"
#include "common/text/card_text.h"
#include "talscan/raw_deck.h"

namespace tal::talscan {

namespace {

// The value to the given places; a value that rounds to zero has no sign.
std::string fixed(double value, int places) {
  if (!std::isfinite(value)) return "";
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", places, value);
  const std::string shown = text;
  if (shown.front() == '-' && shown.find_first_not_of("-0.") == std::string::npos) return shown.substr(1);
  return shown;
}

}  // namespace

std::string scan_csv(const std::vector<ScannedSheet>& sheets) {
  CsvTable table({"line", "file", "page", "id", "flagged", "reason", "questions", "rotation", "dpi", "threshold"});
  int line = 0;
  for (const ScannedSheet& sheet : sheets) {
    const SheetReading& r = sheet.reading;
    table.add_row({++line, csv_text(sheet.file), sheet.page, csv_text(columns(sheet.card, 1, 9)),
                   flagged_positions(sheet.card), csv_text(sheet.reason), sheet.questions,
                   csv_number(r.found ? fixed(r.rotation, 1) : ""), csv_number(r.found ? fixed(r.dpi, 0) : ""),
                   csv_number(r.found ? fixed(r.threshold, 3) : "")});
  }
  return table.text();
}

}  // namespace tal::talscan
