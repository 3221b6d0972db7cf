/*
 * Collects the line changes of one run in memory and turns them into text for the log file. Edits
 * arrive one by one through changed and typed_in, and nothing reaches the disk until append_to_log
 * has log_section format the whole list and appends it in one write. The place texts are built by
 * the caller beforehand and stored as plain strings.
 */
#include "talfixup/correction_log.h"

#include "common/program/beside_reports.h"
#include "common/text/card_text.h"
#include "common/files/text_file.h"
#include "talfixup/line_editor.h"

namespace tal::talfixup {

namespace {

constexpr std::string_view kEnd = "\r\n";

// The head of every entry: when, which raw deck, then what.
std::string entry_head(const DateTime& at, std::string_view raw_name) {
  return time_text(at) + " " + date_text(at) + "  " + std::string(raw_name) + "  ";
}

std::string in_quotes(std::string_view text) { return "\"" + std::string(text) + "\""; }

}  // namespace

std::string column_place(int column) { return "COLUMN " + std::to_string(column); }

std::string item_place(int item) { return "ITEM " + std::to_string(item); }

std::string edit_place(std::string_view edit_mode, std::string_view new_typed) {
  if (edit_mode == kReplaceId) return "ID FIELD";
  if (edit_mode == kReplaceLine) return "WHOLE LINE";
  // Only the NEW text is upper-cased here, the searched text goes in as passed: AB and a typed cd
  // give OLD "AB" NEW "CD".
  return "OLD " + in_quotes(edit_mode) + " NEW " + in_quotes(upper_case(new_typed));
}

void CorrectionLog::changed(const DateTime& at, int number, std::string_view place, const std::string& was,
                            const std::string& now) {
  if (was == now) return;
  changes_.push_back({at, number, std::string(place), was, now});
}

void CorrectionLog::typed_in(const DateTime& at, int number, const std::string& line) {
  changes_.push_back({at, number, std::string(kMissingTestPlace), std::nullopt, line});
}

std::string log_section(std::string_view raw_name, const std::vector<LineChange>& changes, const RunEnd& end) {
  std::string text;
  for (const LineChange& change : changes) {
    text += entry_head(change.at, raw_name) + "LINE " + std::to_string(change.line) + "  " + change.place;
    text += kEnd;
    // Tests whether a former text exists, not whether it has characters, so a line that was empty
    // still gets its WAS line.
    if (change.was) text += "  WAS " + *change.was + std::string(kEnd);
    text += "  NOW " + change.now + std::string(kEnd);
  }
  text += entry_head(end.at, raw_name);
  text += end.saved_as ? "SAVED " + std::to_string(end.records) + " RECORDS IN " + *end.saved_as : "NOT SAVED";
  text += kEnd;
  text += kEnd;
  return text;
}

void append_to_log(Console& console, const std::filesystem::path& folder, std::string_view raw_name,
                   const CorrectionLog& log, const RunEnd& end, FileSystem& files) {
  // Leaves out the closing SAVED entry too when no line changed.
  if (log.empty()) return;
  // Only a FileError ends here as a screen message; other exceptions reach the caller.
  try {
    write_text_file(folder / kLogName, WriteMode::kAppend, log_section(raw_name, log.changes(), end), files);
  } catch (const FileError& error) {
    show_file_not_written(console, std::string(kLogName), error.what());
  }
}

}  // namespace tal::talfixup
