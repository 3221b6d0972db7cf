#include "talreport/contest_page.h"

#include <cctype>
#include <functional>
#include <optional>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "talreport/cell_value.h"
#include "talreport/html_text.h"
#include "talreport/page_colours.h"
#include "talreport/svg_inline.h"
#include "talreport/workbook.h"

namespace tal::talreport {

namespace {

using RowTest = std::function<bool(const CsvFile::Row&)>;

// The row's value in a column looked up once for the file (a row is tested
// a million times): empty when the file has no such column.
std::string_view field(const CsvFile::Row& row, std::optional<std::size_t> column) {
  return column ? std::string_view(row[*column]) : std::string_view();
}

// The page's text is handed on in pieces of about this many bytes.
constexpr std::size_t kPieceBytes = 1u << 20;

// The page as it is written: text gathered into pieces and handed on.
class Page {
 public:
  explicit Page(const PageOutput& out) : out_(out) {}
  Page& operator<<(std::string_view text) {
    text_ += text;
    if (text_.size() >= kPieceBytes) flush();
    return *this;
  }
  void flush() {
    if (text_.empty()) return;
    out_(text_);
    text_.clear();
  }

 private:
  const PageOutput& out_;
  std::string text_;
};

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
  const auto unreadable = files.unreadable.find(name);
  const std::string why = unreadable == files.unreadable.end() ? name + " is not in this folder"
                                                                : name + " is left out (" + unreadable->second + ")";
  return note(why + ": " + maker_of(name) + " makes it.");
}

// The line that says a file's table stops at a sheet's rows, if it does.
std::string cut_note_of(const CsvFile& file, const std::string& name) {
  return file.cut() ? note(cut_note(name, file)) : std::string();
}

// A table of the file's rows that pass the test, in the named columns that
// the file has (all its columns when none are named).
void table(Page& page, const CsvFile& sheet, const std::string& id, const std::string& caption,
           std::vector<std::string> columns, const RowTest& wanted = {}) {
  if (columns.empty()) columns = sheet.header();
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
  page << "<table id=\"" + id + "\">\n<caption>" + html_escaped(caption) + "</caption>\n<thead><tr>" + head +
              "</tr></thead>\n<tbody>\n";
  std::string body;
  sheet.each_row([&](const CsvFile::Row& row) {
    if (wanted && !wanted(row)) return;
    body = "<tr>";
    for (std::size_t i = 0; i < at.size(); ++i) {
      const std::string& value = row[at[i]];
      const bool number = !code[i] && is_number(value) && !has_leading_zero(value);
      const std::string cell = html_escaped(value);
      if (i == 0) {
        body += "<th scope=\"row\"" + std::string(number ? " class=\"n\"" : "") + ">" + cell + "</th>";
      } else {
        body += std::string(number ? "<td class=\"n\">" : "<td>") + cell + "</td>";
      }
    }
    body += "</tr>\n";
    page << body;
  });
  page << "</tbody>\n</table>\n";
}

void open_section(Page& page, const std::string& id, const std::string& heading) {
  page << "<section id=\"" + id + "\" aria-labelledby=\"" + id + "-heading\">\n<h2 id=\"" + id + "-heading\">" +
              html_escaped(heading) + "</h2>\n";
}

void close_section(Page& page) { page << "</section>\n"; }

void section(Page& page, const std::string& id, const std::string& heading, const std::string& content) {
  open_section(page, id, heading);
  page << content;
  close_section(page);
}

// A section of one file's table, every row in every column.
void file_section(Page& page, const ContestFiles& files, const std::string& name, const std::string& id,
                  const std::string& heading, const std::string& table_id, const std::string& caption) {
  const CsvFile* sheet = files.sheet(name);
  if (!sheet) return section(page, id, heading, missing_note(files, name));
  open_section(page, id, heading);
  page << cut_note_of(*sheet, name);
  table(page, *sheet, table_id, caption, {});
  close_section(page);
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

void students(Page& page, const ContestFiles& files) {
  const CsvFile* scores = files.sheet("SCORES.CSV");
  if (!scores) return section(page, "students", "Winners and ranking", missing_note(files, "SCORES.CSV"));
  const RowTest winner = [rank = scores->column("rank")](const CsvFile::Row& row) {
    return is_number(field(row, rank)) && number_value(field(row, rank)) <= kWinnerPlaces;
  };
  open_section(page, "winners", "Winners");
  table(page, *scores, "winner-table", "The students in the first " + std::to_string(kWinnerPlaces) + " places",
        {"rank", "id", "school", "score"}, winner);
  close_section(page);
  open_section(page, "ranking", "Ranking of the students");
  page << cut_note_of(*scores, "SCORES.CSV");
  table(page, *scores, "ranking-table", "Every student by rank (" + std::to_string(scores->rows()) + " students)", {});
  close_section(page);
}

void picture(Page& page, const ContestFiles& files, const std::string& id, const std::string& heading,
             const std::string& name, const std::string& description) {
  const std::string* document = files.picture(name);
  if (!document) return section(page, id, heading, missing_note(files, name));
  const auto markup = inline_svg(*document, description);
  if (!markup) return section(page, id, heading, note(name + " is not a picture this suite drew: it is left out."));
  open_section(page, id, heading);
  page << "<figure>\n" << *markup << "\n<figcaption>" + html_escaped(description) + "</figcaption>\n</figure>\n";
  close_section(page);
}

void items(Page& page, const ContestFiles& files) {
  const CsvFile* sheet = files.sheet("ITEMS.CSV");
  if (!sheet) return section(page, "items", "Items to review", missing_note(files, "ITEMS.CSV"));
  const auto flags = sheet->column("flags");
  const bool flagged = flags.has_value();
  const RowTest review = [flags](const CsvFile::Row& row) { return !flags || !field(row, flags).empty(); };
  std::unordered_set<std::string> item_names;
  sheet->each_row([&, item = sheet->column("item")](const CsvFile::Row& row) {
    if (review(row)) item_names.emplace(field(row, item));
  });
  open_section(page, "items", "Items to review");
  page << cut_note_of(*sheet, "ITEMS.CSV");
  if (!flagged) page << note("ITEMS.CSV has no flags column: every item is listed.");
  if (item_names.empty()) {
    page << note("No item is flagged for review.");
  } else {
    table(page, *sheet, "review-table", flagged ? "The items flagged for review" : "Every item",
          {"item", "key", "weight", "know", "ease", "know_x_ease", "p_sign", "p", "flags"}, review);
  }
  const CsvFile* options = files.sheet("OPTIONS.CSV");
  if (options && !item_names.empty()) {
    const RowTest of_review = [&item_names, item = options->column("item")](const CsvFile::Row& row) {
      return item_names.contains(std::string(field(row, item)));
    };
    page << cut_note_of(*options, "OPTIONS.CSV");
    table(page, *options, "option-table", "The answer options of these items", {}, of_review);
  }
  close_section(page);
}

void copy_index(Page& page, const ContestFiles& files) {
  const CsvFile* sheet = files.sheet("COPYINDEX.CSV");
  const std::string id = "copy-index";
  const std::string heading = "Pairs flagged by the copy index";
  if (!sheet) return section(page, id, heading, missing_note(files, "COPYINDEX.CSV"));
  const RowTest flagged = [p = sheet->column("p_bonferroni")](const CsvFile::Row& row) {
    return !p || (is_number(field(row, p)) && number_value(field(row, p)) < kCopyFlagLevel);
  };
  std::size_t count = 0;
  sheet->each_row([&](const CsvFile::Row& row) { count += flagged(row) ? 1 : 0; });
  open_section(page, id, heading);
  page << cut_note_of(*sheet, "COPYINDEX.CSV");
  if (count == 0) {
    page << note("No pair of cards is flagged.");
    return close_section(page);
  }
  table(page, *sheet, "copy-table",
        std::to_string(count) + (count == 1 ? " pair" : " pairs") +
            " of cards whose agreement is unlikely by chance, with the evidence",
        {"rank", "id_a", "id_b", "matches", "expected", "sd", "z", "p", "p_bonferroni", "q", "identical_right",
         "identical_wrong", "both_blank", "cluster"},
        flagged);
  close_section(page);
}

}  // namespace

void write_contest_page(const ContestFiles& files, const PageOptions& options, const PageOutput& out) {
  Page page(out);
  const std::string name = html_escaped(options.contest_name);
  page << "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
          "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
          "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; style-src 'unsafe-inline'\">\n"
          "<title>" + name + "</title>\n<style>\n" + style_sheet() + "</style>\n</head>\n<body>\n<header>\n<h1>" +
              name + "</h1>\n<p class=\"date\">Results of " + date_text(options.at) + "</p>\n</header>\n<main>\n";
  students(page, files);
  file_section(page, files, "SCHOOLS.CSV", "schools", "Schools", "school-table",
               "Every school's students and mean scores");
  file_section(page, files, "AUDIT.CSV", "audit", "Test number audit", "audit-table",
               "The status of every test number");
  picture(page, files, "distribution", "Score distribution", "SCORES.SVG",
          "The number of students at each score, with the average marked");
  picture(page, files, "teams", "Team graph", "TEAMS.SVG", "Each school's quality against its quantity");
  file_section(page, files, "TEST.CSV", "reliability", "Reliability of the test", "test-table",
               "Cards, items, the mean and deviation of the scores, and how consistently the test measured (KR20, "
               "alpha, SEM)");
  items(page, files);
  if (options.copy_index) copy_index(page, files);
  page << "</main>\n</body>\n</html>\n";
  page.flush();
}

}  // namespace tal::talreport
