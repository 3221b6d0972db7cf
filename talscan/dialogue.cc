// The answer sheet program's run: the choice of task, then the printing of
// the sheets or the reading of the scans, to the hand-over.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/console/bye_reply.h"
#include "common/console/hand_over.h"
#include "common/files/file_set.h"
#include "common/files/text_file.h"
#include "common/files/typed_name.h"
#include "common/text/card_text.h"
#include "talscan/counted.h"
#include "talscan/raw_deck.h"
#include "talscan/replies.h"
#include "talscan/scan_check_page.h"
#include "talscan/scan_csv.h"
#include "talscan/scan_pages.h"
#include "talscan/screens.h"
#include "talscan/sheet_printing.h"
#include "talscan/talscan.h"

namespace tal::talscan {

namespace {

namespace fs = std::filesystem;

// The reply, after BYE has handed over to the menu program.
const std::string& unless_bye(const std::string& reply) {
  if (is_bye(reply)) hand_over();
  return reply;
}

// Asks until the reply is a count from 1 to `most`.
int ask_count(Console& c, std::string (*ask)(Console&), void (*refused)(Console&), int most) {
  for (;;) {
    if (const std::optional<int> count = count_from(unless_bye(ask(c)), most)) return *count;
    refused(c);
  }
}

// SHEETS.PDF and SHEETS.CSV for the test the operator describes, as one
// set of files.
void print_sheets(Session& session) {
  Console& c = session.console;
  show_printing(c);
  SheetCode code;
  code.questions = ask_count(c, ask_question_count, show_question_count_refused, kMostQuestions);
  for (;;) {
    if (const std::optional<Paper> paper = paper_from(unless_bye(ask_paper(c)))) {
      code.paper = *paper;
      break;
    }
    show_paper_refused(c);
  }
  const int copies = ask_count(c, ask_copies, show_copies_refused, kMostCopies);
  show_writing_sheets(c);
  FileSet set(session.files);
  const bool pdf = session.write_beside(set, kSheetsPdfFile, sheets_pdf(code, copies, session.clock.now()));
  const bool csv = session.write_beside(set, kSheetsCsvFile, sheets_csv(code));
  set.commit();
  if (pdf) session.summary.wrote(kSheetsPdfFile, counted(copies, "sheet", "sheets"));
  show_sheets_written(c, code, copies, pdf, csv);
}

struct ScanFolder {
  std::string name;  // as the operator gave it
  std::vector<fs::path> files;
};

// The folder the operator names, asked again until it holds scan files: a
// folder of the working folder (or a link to one), never a name of
// another folder.
ScanFolder choose_scan_folder(Session& session) {
  for (;;) {
    const std::string reply = unless_bye(ask_scan_folder(session.console));
    const std::string name = reply.empty() ? kDefaultScanFolder : reply;
    const TypedName typed = typed_name(session.folder, name, session.files);
    if (const std::optional<std::string> refusal = folder_name_refusal(typed)) {
      show_name_refused(session.console, *refusal);
      continue;
    }
    if (typed.leads_to != NameLeadsTo::kFolder) {
      show_no_scan_folder(session.console, name);
      continue;
    }
    std::vector<fs::path> files = scan_files(typed.path);
    if (!files.empty()) return {name, std::move(files)};
    show_no_scan_files(session.console, name);
  }
}

struct DeckName {
  std::string name;  // as the operator gave it
  fs::path path;
};

// A name of the run's own reports, which the deck would overwrite.
bool is_report_name(const fs::path& path) {
  const std::string name = upper_case(path.filename().string());
  return name == kScanCsvFile || name == kScanCheckFile;
}

// The name the deck is written under, asked again until it can take the
// deck; a file that is there already is replaced only when the operator
// says so, and a name of another folder, or of no regular file, never.
DeckName choose_deck(Session& session) {
  Console& c = session.console;
  for (;;) {
    const std::string reply = unless_bye(ask_deck_name(c));
    const std::string name = reply.empty() ? kDefaultRawDeck : reply;
    const TypedName typed = typed_name(session.folder, name, session.files);
    if (const std::optional<std::string> refusal = file_name_refusal(typed, name)) {
      show_name_refused(c, *refusal);
      continue;
    }
    const fs::path& path = typed.path;
    if (is_report_name(path)) {
      show_deck_name_taken(c, name);
      continue;
    }
    try {
      check_writable(path, WriteMode::kReplace, session.files);
    } catch (const FileError& error) {
      show_deck_not_writable(c, name, error.what());
      continue;
    }
    if (file_exists(session.files, path) && !replace_from(unless_bye(ask_replace(c, name)))) continue;
    return {name, path};
  }
}

// The deck, SCAN.CSV and SCANCHECK.HTML as one set of files. Throws
// FileError when the deck cannot be written; the reports are passed over
// after a notice when their names cannot take them.
ScanOutcome write_scan_files(Session& session, const DeckName& deck, const ScanFolder& folder,
                             const std::vector<ScannedSheet>& sheets) {
  ScanOutcome outcome{.deck = deck.name,
                      .sheets = static_cast<int>(sheets.size()),
                      .flagged = flagged_positions(sheets),
                      .flagged_lines = flagged_lines(sheets),
                      .without_sheet = pages_without_sheet(sheets)};
  // The summary names the files of a set that was put in place only.
  const RunSummary before = session.summary;
  try {
    FileSet set(session.files);
    set.write(deck.path, WriteMode::kReplace, raw_deck_text(sheets));
    session.summary.wrote(deck.path.filename().string(), counted(outcome.sheets, "record", "records"));
    outcome.csv_written = session.write_beside(set, kScanCsvFile, scan_csv(sheets));
    outcome.page_written =
        session.write_beside(set, kScanCheckFile, scan_check_page(sheets, deck.name, folder.name));
    set.commit();
  } catch (const FileError&) {
    session.summary = before;
    throw;
  }
  return outcome;
}

// What the run leaves the menu to show.
void note_outcome(RunSummary& summary, const ScanOutcome& outcome) {
  const std::string read = counted(outcome.sheets, "sheet", "sheets") + " read, ";
  summary.note(outcome.flagged == 0 ? read + "no position flagged"
                                    : read + counted(outcome.flagged, "position", "positions") +
                                          " flagged (Y or F): see " + kScanCheckFile);
  if (outcome.without_sheet > 0) {
    summary.note(counted(outcome.without_sheet, "page", "pages") + " without a sheet: " + kScanCsvFile + " says why");
  }
}

// Every page of the folder's scans into the raw deck and its reports.
void read_scanned_sheets(Session& session, const SheetReader& reader) {
  Console& c = session.console;
  show_reading_intro(c);
  const ScanFolder folder = choose_scan_folder(session);
  DeckName deck = choose_deck(session);
  WorkerPool workers;
  const std::vector<ScannedSheet> sheets =
      read_scans(folder.files, reader, workers, [&](int read, int pages, std::int64_t flagged) {
        if (read == 0) show_reading(c, pages, static_cast<int>(folder.files.size()), folder.name);
        show_reading_progress(c, read, pages, flagged);
      });
  for (;;) {
    try {
      const ScanOutcome outcome = write_scan_files(session, deck, folder, sheets);
      show_scan_written(c, outcome);
      note_outcome(session.summary, outcome);
      return;
    } catch (const FileError& error) {
      show_deck_not_written(c, deck.name, error.what());
      deck = choose_deck(session);
    }
  }
}

}  // namespace

void run(Session& session) { run(session, read_sheet); }

void run(Session& session, const SheetReader& reader) {
  Console& c = session.console;
  show_introduction(c);
  for (;;) {
    switch (task_from(ask_task(c))) {
      case Task::kPrint:
        print_sheets(session);
        hand_over();
      case Task::kRead:
        read_scanned_sheets(session, reader);
        hand_over();
      case Task::kBye:
        hand_over();
      case Task::kNone:
        show_task_wanted(c);
        break;
    }
  }
}

}  // namespace tal::talscan
