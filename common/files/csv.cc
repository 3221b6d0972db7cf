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

// Whether a spreadsheet would take the text for a formula (its first
// character other than a blank is =, +, - or @), or the text is such a one
// behind apostrophes of its own: the texts that get an apostrophe in front.
bool read_as_formula(std::string_view text) {
  for (;;) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return false;
    const char c = text[first];
    if (c != '\'') return c == '=' || c == '+' || c == '-' || c == '@';
    text.remove_prefix(first + 1);
  }
}

}  // namespace

std::string csv_field(const CsvValue& value) {
  std::string ascii;
  ascii.reserve(value.text().size() + 1);
  for (char c : value.text()) {
    const auto byte = static_cast<unsigned char>(c);
    ascii += printable_ascii(byte) ? c : '?';
  }
  if (value.kind() == CsvValue::Kind::kText && read_as_formula(ascii)) ascii.insert(0, 1, '\'');
  if (!needs_quotes(ascii)) return ascii;
  std::string quoted = "\"";
  for (char c : ascii) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

std::string csv_unescaped(std::string_view value) {
  if (!value.empty() && value.front() == '\'' && read_as_formula(value.substr(1))) value.remove_prefix(1);
  return std::string(value);
}

std::string csv_record(const std::vector<CsvValue>& fields) {
  std::string record;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) record += ',';
    record += csv_field(fields[i]);
  }
  return record + "\r\n";
}

CsvTable::CsvTable(std::vector<std::string> header) : header_(std::move(header)) {}

void CsvTable::add_row(std::vector<CsvValue> fields) {
  if (fields.size() != header_.size()) {
    throw std::invalid_argument("spreadsheet row of " + std::to_string(fields.size()) + " fields under a header of " +
                                std::to_string(header_.size()));
  }
  rows_.push_back(std::move(fields));
}

std::string CsvTable::text() const {
  std::vector<CsvValue> names;
  names.reserve(header_.size());
  for (const std::string& name : header_) names.push_back(csv_text(name));
  std::string text = csv_record(names);
  for (const auto& row : rows_) text += csv_record(row);
  return text;
}

}  // namespace tal
