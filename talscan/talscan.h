// The answer sheet program: prints the answer sheets of a test (SHEETS.PDF,
// and SHEETS.CSV telling where everything stands on them), and reads the
// scanned sheets back into a raw deck, one line per sheet as the card
// reader writes it, beside SCAN.CSV (how every page was read) and
// SCANCHECK.HTML (every flagged column as the student marked it), for the
// correction program.
#pragma once

#include "common/program/session.h"
#include "talscan/scan_run.h"

namespace tal::talscan {

inline constexpr const char* kSheetsPdfFile = "SHEETS.PDF";
inline constexpr const char* kSheetsCsvFile = "SHEETS.CSV";
inline constexpr const char* kScanCsvFile = "SCAN.CSV";
inline constexpr const char* kScanCheckFile = "SCANCHECK.HTML";
// The replies that ENTER takes at the folder and deck prompts.
inline constexpr const char* kDefaultScanFolder = "SCANS";
inline constexpr const char* kDefaultRawDeck = "RAW.DOC";
// The most copies printed in one run: a contest's sheets with spares.
inline constexpr int kMostCopies = 1000;

// The whole run, from the first prompt to the hand-over to the menu
// program; the scanned pages are read by read_sheet.
void run(Session& session);
// The same with the reader given (the dialogue tests give their own).
void run(Session& session, const SheetReader& reader);

}  // namespace tal::talscan
