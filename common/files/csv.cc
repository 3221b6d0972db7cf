/*
 * Turns rows of raw text into spreadsheet bytes in three layers: text() hands the header and then
 * the rows to csv_record, which passes each field through csv_field. The table stores fields as
 * given, so replacement and quoting happen anew at each text() call and rows() still shows the
 * original bytes.
 */
#include "common/files/csv.h"

namespace tal {

namespace {

bool printable_ascii(unsigned char c) { return c >= ' ' && c <= '~'; }

bool needs_quotes(std::string_view text) {
  // front() and back() need a non-empty string.
  if (text.empty()) return false;
  if (text.front() == ' ' || text.back() == ' ') return true;
  return text.find_first_of(",\"") != std::string_view::npos;
}

}  // namespace

std::string csv_field(std::string_view text) {
  std::string ascii;
  ascii.reserve(text.size());
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    ascii += printable_ascii(byte) ? c : '?';
  }
  // Quoting is judged on the replaced text: a leading tab is already "?", so "\t12" gives ?12
  // without quotes.
  if (!needs_quotes(ascii)) return ascii;
  std::string quoted = "\"";
  for (char c : ascii) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

std::string csv_record(const std::vector<std::string>& fields) {
  std::string record;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) record += ',';
    record += csv_field(fields[i]);
  }
  return record + "\r\n";
}

CsvTable::CsvTable(std::vector<std::string> header) : header_(std::move(header)) {}

void CsvTable::add_row(std::vector<std::string> fields) {
  // Checked before the push, so a refused row leaves the table unchanged.
  if (fields.size() != header_.size()) {
    throw std::invalid_argument("spreadsheet row of " + std::to_string(fields.size()) + " fields under a header of " +
                                std::to_string(header_.size()));
  }
  rows_.push_back(std::move(fields));
}

std::string CsvTable::text() const {
  std::string text = csv_record(header_);
  for (const auto& row : rows_) text += csv_record(row);
  return text;
}

}  // namespace tal
