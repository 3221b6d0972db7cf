/*
 * Splits comma-separated text into records and measures each row against the first record, the
 * header. The record reader moves an offset that parse_csv owns, and parse_csv calls it until that
 * offset reaches the end. One bad record therefore refuses the whole text, not just its row.
 * Lookup by name searches the header on each call and takes the first match.
 */
#include "talreport/csv_text.h"

namespace tal::talreport {

namespace {

// Reads one record from `at`; nothing when a quoted field is not closed or
// is followed by anything but a comma or the record's end.
std::optional<std::vector<std::string>> record(std::string_view bytes, std::size_t& at) {
  std::vector<std::string> fields(1);
  bool quoted = false;
  // Remembers that the field's quotes were closed, so that "1"x is refused while a quote inside an
  // unquoted field, as in 1"x, stays as text.
  bool field_was_quoted = false;
  while (at < bytes.size()) {
    const char c = bytes[at++];
    if (quoted) {
      if (c != '"') {
        fields.back() += c;
      } else if (at < bytes.size() && bytes[at] == '"') {
        fields.back() += '"';
        ++at;
      } else {
        quoted = false;
      }
      continue;
    }
    if (c == '"' && fields.back().empty() && !field_was_quoted) {
      quoted = field_was_quoted = true;
    } else if (c == ',') {
      fields.emplace_back();
      field_was_quoted = false;
    } else if (c == '\n' || (c == '\r' && at < bytes.size() && bytes[at] == '\n')) {
      if (c == '\r') ++at;
      return fields;
    } else if (field_was_quoted) {
      return std::nullopt;
    } else {
      fields.back() += c;
    }
  }
  // The end of the text also ends a record, so the last line needs no line end.
  if (quoted) return std::nullopt;
  return fields;
}

}  // namespace

std::optional<std::size_t> CsvSheet::column(std::string_view name) const {
  for (std::size_t i = 0; i < header.size(); ++i) {
    if (header[i] == name) return i;
  }
  return std::nullopt;
}

std::string CsvSheet::value(const std::vector<std::string>& row, std::string_view name) const {
  const auto at = column(name);
  return at && *at < row.size() ? row[*at] : std::string();
}

std::optional<CsvSheet> parse_csv(std::string_view bytes) {
  std::size_t at = 0;
  auto header = record(bytes, at);
  if (!header || (header->size() == 1 && header->front().empty())) return std::nullopt;
  CsvSheet sheet{std::move(*header), {}};
  while (at < bytes.size()) {
    auto row = record(bytes, at);
    if (!row) return std::nullopt;
    // A blank line at the very end is dropped here; it would otherwise count as a row of one empty
    // field.
    if (row->size() == 1 && row->front().empty() && at >= bytes.size()) break;
    if (row->size() != sheet.header.size()) return std::nullopt;
    sheet.rows.push_back(std::move(*row));
  }
  return sheet;
}

}  // namespace tal::talreport
