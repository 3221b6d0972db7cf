/*
 * Builds the results page as one HTML string from files already read into memory. contest_page
 * writes the head and then calls a builder for each part, in reading order. A builder looks up its
 * file and returns a finished section holding a table, an inlined picture or, when the file is
 * lacking, a note that names the program to run. The tables share one routine that picks columns
 * by name and rows by a test. Cell values, captions and headings are escaped as they enter the
 * markup, so the callers pass them plain.
 */
#include "talreport/contest_page.h"

#include <cctype>
#include <functional>
#include <vector>

#include "talreport/cell_value.h"
#include "talreport/html_text.h"
#include "talreport/page_colours.h"
#include "talreport/svg_inline.h"
#include "talreport/workbook.h"

namespace tal::talreport {

namespace {

using RowTest = std::function<bool(const CsvSheet&, const std::vector<std::string>&)>;

// A column name as a header cell shows it: "percent_right" as "Percent right".
std::string label(const std::string& name) {
  // Only whole words are raised: "kr20" gives "KR20" and "p_sign" gives "P sign", while "percent"
  // stays as it is.
  static const std::vector<std::string> kUpper = {"id", "sd", "sem", "kr20", "p", "q", "z"};
  std::string shown;
  std::string word;
  const auto flush = [&] {
    bool upper = false;
    for (const std::string& u : kUpper) upper = upper || word == u;
    if (upper) {
      for (char& c : word) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    if (!shown.empty()) shown += ' ';
    shown += word;
    word.clear();
  };
  for (char c : name) {
    if (c == '_') {
      flush();
    } else {
      word += c;
    }
  }
  // The last word has no "_" behind it; without this call "percent_right" would show as "Percent".
  flush();
  if (!shown.empty()) shown[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(shown[0])));
  return shown;
}

std::string note(const std::string& text) { return "<p class=\"note\">" + html_escaped(text) + "</p>\n"; }

// The line that stands for a file the section needs and the page lacks.
std::string missing_note(const ContestFiles& files, const std::string& name) {
  // The reader keeps a file it could not use out of the sheets and pictures, so to the builders it
  // looks missing. Its reason is found only here.
  const auto unreadable = files.unreadable.find(name);
  const std::string why = unreadable == files.unreadable.end() ? name + " is not in this folder"
                                                                : name + " could not be read (" + unreadable->second + ")";
  // An absent TEST.CSV gives "TEST.CSV is not in this folder: talitems makes it."
  return note(why + ": " + maker_of(name) + " makes it.");
}

// A table of the sheet's rows that pass the test, in the named columns that
// the sheet has (all its columns when none are named).
std::string table(const CsvSheet& sheet, const std::string& id, const std::string& caption,
                  std::vector<std::string> columns, const RowTest& wanted = {}) {
  if (columns.empty()) columns = sheet.header;
  // Both vectors grow together, one entry for each column found, so index i means the same column
  // in both. A named column that the sheet lacks gets neither a header nor cells.
  std::vector<std::size_t> at;
  std::vector<bool> code;  // codes and IDs line up as text, whatever they hold
  std::string head;
  for (const std::string& name : columns) {
    const auto found = sheet.column(name);
    if (!found) continue;
    at.push_back(*found);
    code.push_back(text_column(name));
    head += "<th scope=\"col\">" + html_escaped(label(name)) + "</th>";
  }
  std::string body;
  for (const auto& row : sheet.rows) {
    // An empty RowTest counts as false and lets every row through; calling it would throw.
    if (wanted && !wanted(sheet, row)) continue;
    body += "<tr>";
    for (std::size_t i = 0; i < at.size(); ++i) {
      // The index comes from the header and is not checked here: a row must have a cell for each
      // header column.
      const std::string& value = row[at[i]];
      // This decides the alignment only, the text stays as the file has it. Outside the code
      // columns "99.1" is set to the right, while "027" and an empty value stay left.
      const bool number = !code[i] && is_number(value) && !has_leading_zero(value);
      const std::string cell = html_escaped(value);
      // The first column found, which need not be the first one named, heads the row.
      if (i == 0) {
        body += "<th scope=\"row\"" + std::string(number ? " class=\"n\"" : "") + ">" + cell + "</th>";
      } else {
        body += std::string(number ? "<td class=\"n\">" : "<td>") + cell + "</td>";
      }
    }
    body += "</tr>\n";
  }
  return "<table id=\"" + id + "\">\n<caption>" + html_escaped(caption) + "</caption>\n<thead><tr>" + head +
         "</tr></thead>\n<tbody>\n" + body + "</tbody>\n</table>\n";
}

// The heading's id is the section's with "-heading" added, and aria-labelledby points to it, so
// each id may occur once on the page. The content is already markup and goes in unescaped, as does
// the id.
std::string section(const std::string& id, const std::string& heading, const std::string& content) {
  return "<section id=\"" + id + "\" aria-labelledby=\"" + id + "-heading\">\n<h2 id=\"" + id + "-heading\">" +
         html_escaped(heading) + "</h2>\n" + content + "</section>\n";
}

// The selectors rest on names written elsewhere: class "n" in table(), "note" in note(), and
// "winner-table" in students(). Rename them together. As a class, .n outranks the left alignment
// that th and td get. In print, each section but the first starts a new page, and a table's head
// is repeated on the pages it runs over.
std::string style_sheet() {
  const PageColours& c = kPageColours;
  return "body { font-family: sans-serif; color: " + css_colour(c.text) + "; background: " + css_colour(c.background) +
         "; margin: 1.5em; line-height: 1.4; }\n"
         "h1 { margin-bottom: 0.2em; }\n"
         ".date, .note { color: " + css_colour(c.muted) + "; }\n"
         "table { border-collapse: collapse; margin: 0.5em 0 1.5em; }\n"
         "caption { text-align: left; font-weight: bold; padding: 0.3em 0; }\n"
         "th, td { border: 1px solid " + css_colour(c.rule) + "; padding: 0.15em 0.5em; text-align: left; }\n"
         "thead th { color: " + css_colour(c.header_text) + "; background: " + css_colour(c.header) + "; }\n"
         "tbody th { font-weight: normal; }\n"
         ".n { text-align: right; font-variant-numeric: tabular-nums; }\n"
         "#winner-table tbody tr { background: " + css_colour(c.marked) + "; }\n"
         "figure { margin: 0.5em 0 1.5em; }\n"
         "svg { max-width: 100%; height: auto; }\n"
         "svg text { white-space: pre; }\n"
         "@media print {\n"
         "  body { margin: 0; font-size: 10pt; }\n"
         "  section { break-before: page; }\n"
         "  section:first-of-type { break-before: auto; }\n"
         "  thead { display: table-header-group; }\n"
         "  tr, figure { break-inside: avoid; }\n"
         "}\n";
}

std::string students(const ContestFiles& files) {
  const CsvSheet* scores = files.sheet("SCORES.CSV");
  if (!scores) return section("students", "Winners and ranking", missing_note(files, "SCORES.CSV"));
  // The test goes by rank, not by row count, so students who share the last winning rank are all
  // listed and the table can be longer than kWinnerPlaces. A rank that is not a number wins no
  // place; number_value() may be called only after is_number().
  const RowTest winner = [](const CsvSheet& sheet, const std::vector<std::string>& row) {
    const std::string rank = sheet.value(row, "rank");
    return is_number(rank) && number_value(rank) <= kWinnerPlaces;
  };
  return section("winners", "Winners",
                 table(*scores, "winner-table", "The students in the first " + std::to_string(kWinnerPlaces) + " places",
                       {"rank", "id", "school", "score"}, winner)) +
         section("ranking", "Ranking of the students",
                 table(*scores, "ranking-table", "Every student by rank (" + std::to_string(scores->rows.size()) +
                                               " students)", {}));
}

// The empty column list asks for all the sheet's columns, so one added to the file appears here
// without a change.
std::string schools(const ContestFiles& files) {
  const CsvSheet* sheet = files.sheet("SCHOOLS.CSV");
  return section("schools", "Schools",
                 sheet ? table(*sheet, "school-table", "Every school's students and mean scores", {})
                       : missing_note(files, "SCHOOLS.CSV"));
}

std::string audit(const ContestFiles& files) {
  const CsvSheet* sheet = files.sheet("AUDIT.CSV");
  return section("audit", "Test number audit",
                 sheet ? table(*sheet, "audit-table", "The status of every test number", {})
                       : missing_note(files, "AUDIT.CSV"));
}

std::string picture(const ContestFiles& files, const std::string& id, const std::string& heading,
                    const std::string& name, const std::string& description) {
  const std::string* document = files.picture(name);
  if (!document) return section(id, heading, missing_note(files, name));
  // The drawing becomes part of the page, because the page's own policy keeps image files from
  // loading. No markup back means that the document was refused, and a note takes the figure's
  // place.
  const auto markup = inline_svg(*document, description);
  if (!markup) return section(id, heading, note(name + " is not a picture this suite drew: it is left out."));
  return section(id, heading,
                 "<figure>\n" + *markup + "\n<figcaption>" + html_escaped(description) + "</figcaption>\n</figure>\n");
}

// Figures that are undefined are empty in TEST.CSV and show as empty cells.
std::string reliability(const ContestFiles& files) {
  const CsvSheet* sheet = files.sheet("TEST.CSV");
  return section("reliability", "Reliability of the test",
                 sheet ? table(*sheet, "test-table",
                               "Cards, items, the mean and deviation of the scores, and how consistently the test "
                               "measured (KR20, alpha, SEM)",
                               {})
                       : missing_note(files, "TEST.CSV"));
}

std::string items(const ContestFiles& files) {
  const CsvSheet* sheet = files.sheet("ITEMS.CSV");
  if (!sheet) return section("items", "Items to review", missing_note(files, "ITEMS.CSV"));
  const bool flagged = sheet->column("flags").has_value();
  const RowTest review = [flagged](const CsvSheet& s, const std::vector<std::string>& row) {
    // Without a flags column there is nothing to filter by, so every row passes.
    return !flagged || !s.value(row, "flags").empty();
  };
  // The names are gathered before any table is made: they decide whether there is a review table
  // at all and which option rows follow it.
  std::vector<std::string> item_names;
  for (const auto& row : sheet->rows) {
    if (review(*sheet, row)) item_names.push_back(sheet->value(row, "item"));
  }
  std::string content;
  if (!flagged) content += note("ITEMS.CSV has no flags column: every item is listed.");
  if (item_names.empty()) {
    content += note("No item is flagged for review.");
  } else {
    content += table(*sheet, "review-table", flagged ? "The items flagged for review" : "Every item",
                     {"item", "key", "weight", "know", "ease", "know_x_ease", "p_sign", "p", "flags"}, review);
  }
  // A missing OPTIONS.CSV only drops the second table, without a note.
  const CsvSheet* options = files.sheet("OPTIONS.CSV");
  if (options && !item_names.empty()) {
    const RowTest of_review = [item_names](const CsvSheet& s, const std::vector<std::string>& row) {
      const std::string item = s.value(row, "item");
      for (const std::string& name : item_names) {
        // Items are compared as text, so "7" and "07" would not match: both files must write an
        // item alike.
        if (name == item) return true;
      }
      return false;
    };
    content += table(*options, "option-table", "The answer options of these items", {}, of_review);
  }
  return section("items", "Items to review", content);
}

std::string copy_index(const ContestFiles& files) {
  const CsvSheet* sheet = files.sheet("COPYINDEX.CSV");
  if (!sheet) return section("copy-index", "Pairs flagged by the copy index", missing_note(files, "COPYINDEX.CSV"));
  const bool levelled = sheet->column("p_bonferroni").has_value();
  const RowTest flagged = [levelled](const CsvSheet& s, const std::vector<std::string>& row) {
    const std::string p = s.value(row, "p_bonferroni");
    // The comparison is strict, so a pair exactly at the level is not flagged, nor is one whose
    // value is empty. Without the column every pair counts as flagged.
    return !levelled || (is_number(p) && number_value(p) < kCopyFlagLevel);
  };
  // Counted with the same test that picks the table's rows, so the number in the caption agrees
  // with the rows below it.
  std::size_t count = 0;
  for (const auto& row : sheet->rows) count += flagged(*sheet, row) ? 1 : 0;
  if (count == 0) return section("copy-index", "Pairs flagged by the copy index", note("No pair of cards is flagged."));
  return section("copy-index", "Pairs flagged by the copy index",
                 table(*sheet, "copy-table",
                       std::to_string(count) + (count == 1 ? " pair" : " pairs") +
                           " of cards whose agreement is unlikely by chance, with the evidence",
                       {"rank", "id_a", "id_b", "matches", "expected", "sd", "z", "p", "p_bonferroni", "q",
                        "identical_right", "identical_wrong", "both_blank", "cluster"},
                       flagged));
}

}  // namespace

std::string contest_page(const ContestFiles& files, const PageOptions& options) {
  // Escaped once for both places it goes to, the title and the h1.
  const std::string name = html_escaped(options.contest_name);
  // The policy in the head lets nothing load and allows inline styles only. Styles and pictures
  // must therefore be in the page itself; a linked style sheet, an image file or a script would be
  // blocked by the browser.
  std::string page =
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
      "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; style-src 'unsafe-inline'\">\n"
      "<title>" + name + "</title>\n<style>\n" + style_sheet() + "</style>\n</head>\n<body>\n<header>\n<h1>" + name +
      "</h1>\n<p class=\"date\">Results of " + date_text(options.at) + "</p>\n</header>\n<main>\n";
  // Gives two sections, winners and ranking, or a single one with a note when SCORES.CSV is
  // lacking.
  page += students(files);
  page += schools(files);
  page += audit(files);
  page += picture(files, "distribution", "Score distribution", "SCORES.SVG",
                  "The number of students at each score, with the average marked");
  page += picture(files, "teams", "Team graph", "TEAMS.SVG", "Each school's quality against its quantity");
  page += reliability(files);
  page += items(files);
  // With the option off the section is gone altogether, even the note about a missing
  // COPYINDEX.CSV.
  if (options.copy_index) page += copy_index(files);
  return page + "</main>\n</body>\n</html>\n";
}

}  // namespace tal::talreport
