// A scan run's results made by hand, for the tests of its reports: the key
// sheet, a student's sheet with two flagged columns, a page without a
// sheet and a sheet whose code could not be read, from files whose names
// need quoting in a spreadsheet and escaping in a page.
#pragma once

#include <string>
#include <vector>

#include "talscan/scan_run.h"

namespace tal::testing {

inline talscan::ScannedSheet scanned_sheet(const std::string& file, int page, const std::string& card, bool coded,
                                           double rotation, double dpi, double threshold) {
  talscan::ScannedSheet sheet;
  sheet.file = file;
  sheet.page = page;
  sheet.card = card;
  sheet.questions = static_cast<int>(card.size()) - 10;
  sheet.reading.found = true;
  if (coded) sheet.reading.code = talscan::SheetCode{talscan::kLayoutVersion, sheet.questions, talscan::Paper::kA4};
  if (!coded) sheet.reason = sheet.reading.reason = "the sheet code could not be read";
  sheet.reading.questions = sheet.questions;
  sheet.reading.card = card;
  sheet.reading.rotation = rotation;
  sheet.reading.dpi = dpi;
  sheet.reading.threshold = threshold;
  return sheet;
}

inline std::vector<talscan::ScannedSheet> scanned_sheets() {
  std::vector<talscan::ScannedSheet> sheets;
  sheets.push_back(scanned_sheet("a key.png", 1, "555005000 ABCDE", true, -0.04, 199.6, 0.4126));
  sheets.push_back(scanned_sheet("b,class.tif", 2, "0120010Y1 ABFDE", true, 1.26, 300.4, 0.5));
  sheets.back().reading.flagged = {{8, "two marks", "PNG of column 8"}, {13, "a light mark", "PNG of column 13"}};
  talscan::ScannedSheet blank;
  blank.file = "b,class.tif";
  blank.page = 3;
  blank.questions = 5;
  blank.card = talscan::unread_card(5);
  blank.reason = blank.reading.reason = "no answer sheet found on the page";
  sheets.push_back(blank);
  sheets.push_back(scanned_sheet("<c>&.png", 1, "012001002 EDCBA", false, 180.0, 200.0, 0.45));
  return sheets;
}

}  // namespace tal::testing
