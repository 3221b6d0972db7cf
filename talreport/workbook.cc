#include "talreport/workbook.h"

#include <algorithm>
#include <array>

#include "talreport/cell_value.h"
#include "talreport/shown_text.h"

namespace tal::talreport {

namespace {

constexpr std::array<std::string_view, 10> kTextColumns = {"id",   "id_a", "id_b",   "card_a", "card_b",
                                                           "school", "test", "key", "option", "part"};
constexpr double kNarrowest = 6;
constexpr double kWidest = 60;

}  // namespace

bool text_column(const std::string& name) {
  return std::find(kTextColumns.begin(), kTextColumns.end(), name) != kTextColumns.end();
}

SheetLayout sheet_layout(const std::string& name, const CsvFile& csv) {
  SheetLayout sheet;
  sheet.name = name.substr(0, name.rfind('.'));
  for (std::size_t i = 0; i < csv.header().size(); ++i) {
    sheet.as_text.push_back(text_column(csv.header()[i]) || csv.zero_led()[i]);
    // Room for the filter arrows and a margin, within reason.
    const double longest = std::max(kNarrowest, static_cast<double>(csv.longest()[i]));
    sheet.widths.push_back(std::min(kWidest, longest + 2));
  }
  return sheet;
}

Cell cell_of(const std::string& text, bool as_text) {
  if (text.empty()) return {};
  if (!as_text && is_number(text)) return {Cell::Kind::kNumber, text, number_value(text)};
  return {Cell::Kind::kText, shown_text(text), 0};
}

}  // namespace tal::talreport
