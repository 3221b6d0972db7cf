// Spreadsheet files: comma-separated text with a header row, CR LF line
// ends and plain ASCII, the form every spreadsheet opens as it stands.
// A field is quoted, its quotes doubled, when it holds a comma or a quote,
// or begins or ends with a blank (a spreadsheet would trim those blanks).
// Numbers arrive as text: the caller formats them.
//
// The decks are 8-bit text, but these files promise printable ASCII: every
// byte above 126 and every control byte (0-31 and 127, CR, LF and TAB
// included) becomes "?", so a reader never meets a byte it cannot decode, a
// record is always one line, and the changed character is plain to see.
// The report files keep the original bytes.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tal {

// A field as it stands in the file: printable ASCII, quoted where needed.
std::string csv_field(std::string_view text);

// One record: the fields joined by commas, ended by CR LF.
std::string csv_record(const std::vector<std::string>& fields);

class CsvTable {
 public:
  explicit CsvTable(std::vector<std::string> header);

  // Adds a row; throws std::invalid_argument when it does not hold one field
  // per header column, since such a file would not read back.
  void add_row(std::vector<std::string> fields);

  const std::vector<std::string>& header() const { return header_; }
  const std::vector<std::vector<std::string>>& rows() const { return rows_; }

  // The file's bytes, CR LF line ends included. Write them as they stand:
  // a writer that turns each '\n' into CR LF would double the CR.
  std::string text() const;

 private:
  std::vector<std::string> header_;
  std::vector<std::vector<std::string>> rows_;
};

}  // namespace tal
