// SCANCHECK.HTML's markup: a section per line to look at, a row per
// flagged column with its crop inline.
#include "talscan/scan_check_page.h"

#include <algorithm>

#include "common/text/card_text.h"
#include "common/text/markup_text.h"
#include "talscan/base64.h"
#include "talscan/counted.h"
#include "talscan/raw_deck.h"

namespace tal::talscan {

namespace {

std::string escaped(const std::string& text) { return markup_text(text, HighBytes::kQuestionMark); }

// A card column as the correction program asks for it.
std::string column_name(int column) {
  if (column <= 9) return "ID column " + std::to_string(column);
  return "question " + std::to_string(column - 10) + " (column " + std::to_string(column) + ")";
}

// The line as it stands in the deck, each run of failure codes marked.
std::string marked_line(const std::string& card) {
  std::string shown;
  bool marking = false;
  for (int column = 1; column <= static_cast<int>(card.size()); ++column) {
    const bool code = is_failure_code(card, column);
    if (code != marking) shown += code ? "<mark>" : "</mark>";
    marking = code;
    shown += escaped(std::string(1, column_char(card, column)));
  }
  return marking ? shown + "</mark>" : shown;
}

// The text with its first letter in upper case, to begin a sentence.
std::string sentence(std::string text) {
  if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 'a' + 'A');
  return text;
}

// The flagged columns of a sheet that was read: each one the reader
// flagged, and each failure code on the line that it did not (a column the
// line was filled to), in column order.
std::vector<FlaggedColumn> flagged_columns(const ScannedSheet& sheet) {
  std::vector<FlaggedColumn> flagged;
  const int length = static_cast<int>(sheet.card.size());
  for (const FlaggedColumn& column : sheet.reading.flagged) {
    if (column.column >= 1 && column.column <= length) flagged.push_back(column);
  }
  for (int column = 1; column <= length; ++column) {
    const bool listed = std::any_of(flagged.begin(), flagged.end(),
                                    [column](const FlaggedColumn& f) { return f.column == column; });
    if (!listed && is_failure_code(sheet.card, column)) flagged.push_back({column, "not read", ""});
  }
  std::stable_sort(flagged.begin(), flagged.end(),
                   [](const FlaggedColumn& a, const FlaggedColumn& b) { return a.column < b.column; });
  return flagged;
}

std::string column_row(const ScannedSheet& sheet, int line, const FlaggedColumn& column) {
  const std::string name = column_name(column.column);
  std::string picture = "no picture";
  if (!column.crop_png.empty()) {
    picture = "<img src=\"data:image/png;base64," + base64(column.crop_png) + "\" alt=\"" +
              escaped("Line " + std::to_string(line) + ", " + name + " on the sheet") + "\">";
  }
  return "<tr><td>" + escaped(name) + "</td><td class=\"read\">" +
         escaped(std::string(1, column_char(sheet.card, column.column))) + "</td><td>" + escaped(column.why) +
         "</td><td>" + picture + "</td></tr>\n";
}

// What the page says of a line whose sheet was not read whole.
std::string line_note(const ScannedSheet& sheet) {
  if (!sheet.reading.found) {
    return "<p>No sheet was read on this page: " + escaped(sheet.reason) +
           ". Every column of the line is flagged; type the line from the sheet itself.</p>\n";
  }
  if (!sheet.reading.code) {
    return "<p>" + escaped(sentence(sheet.reason)) + ": the line was read as " +
           counted(sheet.questions, "question", "questions") + ", the count of the sheets around it.</p>\n";
  }
  return "";
}

std::string line_section(const ScannedSheet& sheet, int line) {
  std::string section = "<section>\n<h2>" +
                        escaped("Line " + std::to_string(line) + ": " + sheet.file + ", page " +
                                std::to_string(sheet.page)) +
                        "</h2>\n<p><code class=\"line\">" + marked_line(sheet.card) + "</code></p>\n" +
                        line_note(sheet);
  const std::vector<FlaggedColumn> flagged = flagged_columns(sheet);
  if (!sheet.reading.found || flagged.empty()) return section + "</section>\n";
  section +=
      "<table>\n<thead><tr><th scope=\"col\">Column</th><th scope=\"col\">Read</th><th scope=\"col\">Why</th>"
      "<th scope=\"col\">On the sheet</th></tr></thead>\n<tbody>\n";
  for (const FlaggedColumn& column : flagged) section += column_row(sheet, line, column);
  return section + "</tbody>\n</table>\n</section>\n";
}

constexpr const char* kStyle =
    "body{font-family:sans-serif;margin:1em 2em;color:#111;background:#fff}\n"
    "h2{font-size:1.1em;margin:1.5em 0 .3em}\n"
    "code.line{font-family:monospace;white-space:pre;font-size:1.1em}\n"
    "mark{background:#ffd54f;color:#000}\n"
    "table{border-collapse:collapse}\n"
    "th,td{border:1px solid #999;padding:.3em .6em;text-align:left;vertical-align:middle}\n"
    "td.read{font-family:monospace;text-align:center}\n"
    "img{display:block;max-width:30em}\n";

// The page's head and title.
std::string page_head(const std::string& title) {
  return "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>" + escaped(title) +
         "</title>\n<style>\n" + kStyle + "</style>\n</head>\n<body>\n<h1>" + escaped(title) + "</h1>\n";
}

// A line is shown when it holds a failure code or its code was not read.
bool shown(const ScannedSheet& sheet) { return flagged_positions(sheet.card) > 0 || !sheet.reason.empty(); }

// What the run read, and what was flagged.
std::string counts_paragraph(const std::vector<ScannedSheet>& sheets, const std::string& deck,
                             const std::string& folder) {
  std::string counts = counted(static_cast<long long>(sheets.size()), "page", "pages") + " read from " + folder +
                       " into " + deck;
  const int unread = pages_without_sheet(sheets);
  if (unread > 0) counts += " (" + std::to_string(unread) + " without a sheet)";
  if (std::none_of(sheets.begin(), sheets.end(), shown)) {
    return "<p>" + escaped(counts) + ". No position is flagged: every column of every sheet was read.</p>\n";
  }
  return "<p>" +
         escaped(counts + "; " + counted(flagged_positions(sheets), "position", "positions") + " flagged (Y or F) on " +
                 counted(flagged_lines(sheets), "line", "lines") + ".") +
         " Each flagged column is shown as it stands on the scanned sheet: correct the line in talfixup from what "
         "the student marked.</p>\n";
}

}  // namespace

std::string scan_check_page(const std::vector<ScannedSheet>& sheets, const std::string& deck,
                            const std::string& folder) {
  std::string page = page_head(deck + ": the flagged columns") + counts_paragraph(sheets, deck, folder);
  int line = 0;
  for (const ScannedSheet& sheet : sheets) {
    ++line;
    if (shown(sheet)) page += line_section(sheet, line);
  }
  return page + "</body>\n</html>\n";
}

}  // namespace tal::talscan
