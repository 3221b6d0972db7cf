/*
 * Turns the spreadsheet files that were read into sheets of typed cells with column widths, ready
 * for a writer. contest_workbook goes through kSheetFiles in order and gives each file found to
 * sheet_of. That settles for a whole column whether it is text before it types the column's cells
 * one by one.
 */
#include "talreport/workbook.h"

#include <algorithm>
#include <array>

#include "talreport/cell_value.h"

namespace tal::talreport {

namespace {

constexpr std::array<std::string_view, 10> kTextColumns = {"id",   "id_a", "id_b",   "card_a", "card_b",
                                                           "school", "test", "key", "option", "part"};
constexpr double kNarrowest = 6;
constexpr double kWidest = 60;

// One such value makes the whole column text, so 007 and 12 in one column stay the same kind.
// Every row must reach this column, as the index is not checked.
bool has_zero_led_value(const CsvSheet& csv, std::size_t column) {
  return std::any_of(csv.rows.begin(), csv.rows.end(),
                     [column](const auto& row) { return has_leading_zero(row[column]); });
}

Cell cell(const std::string& text, bool as_text) {
  // Empty text gives an empty cell in text columns too.
  if (text.empty()) return {};
  if (!as_text && is_number(text)) return {Cell::Kind::kNumber, text, number_value(text)};
  return {Cell::Kind::kText, text, 0};
}

}  // namespace

bool text_column(const std::string& name) {
  return std::find(kTextColumns.begin(), kTextColumns.end(), name) != kTextColumns.end();
}

Sheet sheet_of(const std::string& name, const CsvSheet& csv) {
  Sheet sheet;
  // A name without a dot is kept whole, since rfind then gives npos.
  sheet.name = name.substr(0, name.rfind('.'));
  sheet.header = csv.header;
  std::vector<bool> as_text;
  for (std::size_t i = 0; i < csv.header.size(); ++i) {
    as_text.push_back(text_column(csv.header[i]) || has_zero_led_value(csv, i));
    // The header "test" counts as 6 here, not 4, and ends as 8 once the margin is added.
    sheet.widths.push_back(std::max(kNarrowest, static_cast<double>(csv.header[i].size())));
  }
  for (const auto& row : csv.rows) {
    std::vector<Cell> cells;
    // A row must not be longer than the header, which sets the size of as_text and widths.
    for (std::size_t i = 0; i < row.size(); ++i) {
      cells.push_back(cell(row[i], as_text[i]));
      sheet.widths[i] = std::max(sheet.widths[i], static_cast<double>(row[i].size()));
    }
    sheet.rows.push_back(std::move(cells));
  }
  // Room for the filter arrows and a margin, within reason.
  for (double& width : sheet.widths) width = std::min(kWidest, width + 2);
  return sheet;
}

Workbook contest_workbook(const ContestFiles& files) {
  Workbook book;
  for (const SourceFile& file : kSheetFiles) {
    if (const CsvSheet* csv = files.sheet(file.name)) book.sheets.push_back(sheet_of(file.name, *csv));
  }
  return book;
}

}  // namespace tal::talreport
