// A strict reader of the suite's spreadsheet files, for the tests: a header
// row and rows of the same number of fields, every record ended by CR LF,
// printable ASCII outside quoted fields (CR and LF only inside them),
// quotes only around a whole field, doubled within it, and a field that
// begins or ends with a blank quoted. Anything else is a fault of the
// writer and throws CsvFault naming the record and field.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tal::testing {

class CsvFault : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct CsvContent {
  std::vector<std::string> header;
  std::vector<std::vector<std::string>> rows;

  // The column of a header name; throws CsvFault when there is none.
  std::size_t column(std::string_view name) const {
    for (std::size_t i = 0; i < header.size(); ++i) {
      if (header[i] == name) return i;
    }
    throw CsvFault("no column " + std::string(name));
  }
};

namespace csv_detail {

class Scanner {
 public:
  explicit Scanner(std::string_view bytes) : bytes_(bytes) {}

  bool done() const { return at_ == bytes_.size(); }

  std::vector<std::string> record() {
    ++record_number_;
    std::vector<std::string> fields;
    for (;;) {
      fields.push_back(field(fields.size() + 1));
      if (take("\r\n")) return fields;
      if (!take(",")) fail(fields.size(), "a field must end at a comma or CR LF");
    }
  }

 private:
  [[noreturn]] void fail(std::size_t field_number, const std::string& why) const {
    throw CsvFault("record " + std::to_string(record_number_) + ", field " + std::to_string(field_number) + ": " + why);
  }

  bool take(std::string_view text) {
    if (bytes_.substr(at_, text.size()) != text) return false;
    at_ += text.size();
    return true;
  }

  static bool printable(char c) { return c >= ' ' && c <= '~'; }

  std::string field(std::size_t number) { return take("\"") ? quoted(number) : bare(number); }

  std::string bare(std::size_t number) {
    std::string text;
    while (at_ < bytes_.size() && bytes_[at_] != ',' && bytes_[at_] != '\r') {
      const char c = bytes_[at_++];
      if (c == '"') fail(number, "a quote inside an unquoted field");
      if (c == '\n') fail(number, "a line end without CR");
      if (!printable(c)) fail(number, "a byte that is not printable ASCII");
      text += c;
    }
    if (at_ == bytes_.size()) fail(number, "the record has no CR LF");
    if (bytes_[at_] == '\r' && bytes_.substr(at_, 2) != "\r\n") fail(number, "a CR without LF");
    if (!text.empty() && (text.front() == ' ' || text.back() == ' ')) fail(number, "unquoted edge blanks");
    return text;
  }

  std::string quoted(std::size_t number) {
    std::string text;
    for (;;) {
      if (at_ == bytes_.size()) fail(number, "an unterminated quoted field");
      const char c = bytes_[at_++];
      if (c == '"') {
        if (!take("\"")) return text;
      } else if (!printable(c) && c != '\r' && c != '\n') {
        fail(number, "a byte that is not printable ASCII");
      }
      text += c;
    }
  }

  std::string_view bytes_;
  std::size_t at_ = 0;
  std::size_t record_number_ = 0;
};

}  // namespace csv_detail

inline CsvContent read_csv(std::string_view bytes) {
  csv_detail::Scanner scanner(bytes);
  if (scanner.done()) throw CsvFault("no header row");
  CsvContent content;
  content.header = scanner.record();
  while (!scanner.done()) {
    content.rows.push_back(scanner.record());
    if (content.rows.back().size() != content.header.size()) {
      throw CsvFault("row " + std::to_string(content.rows.size()) + " has " +
                     std::to_string(content.rows.back().size()) + " fields, the header " +
                     std::to_string(content.header.size()));
    }
  }
  return content;
}

}  // namespace tal::testing
