// Spreadsheet files: comma-separated text with a header row, CR LF line
// ends and plain ASCII, the form every spreadsheet opens as it stands.
// A field is quoted, its quotes doubled, when it holds a comma or a quote,
// or begins or ends with a blank (a spreadsheet would trim those blanks).
// Numbers arrive as text: the caller formats them.
//
// Each field is text or a number. A spreadsheet runs a text whose first
// character (blanks aside) is =, +, - or @ as a formula, and an ID field or
// a school code comes from a card as it was punched; such a text is written
// with an apostrophe in front, as part of the value, so that it reads as
// the text it is ("'=A1", "'-12"). An apostrophe that a text has of its own
// before such a character gets a second one, so that reading back takes
// away exactly the one added (csv_unescaped). A number, a negative one
// included, is written as it stands.
//
// The decks are 8-bit text, but these files promise printable ASCII: every
// byte above 126 and every control byte (0-31 and 127, CR, LF and TAB
// included) becomes "?", so a reader never meets a byte it cannot decode, a
// record is always one line, and the changed character is plain to see.
// The report files keep the original bytes.
#pragma once

#include <concepts>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tal {

// One field's value and its kind. A literal is text; a whole number is a
// number; other values say what they are through csv_text and csv_number.
class CsvValue {
 public:
  enum class Kind { kText, kNumber };

  CsvValue(Kind kind, std::string text) : kind_(kind), text_(std::move(text)) {}
  CsvValue(const char* text) : CsvValue(Kind::kText, text) {}
  template <std::integral Whole>
    requires(!std::same_as<Whole, bool> && !std::same_as<Whole, char>)
  CsvValue(Whole number) : CsvValue(Kind::kNumber, std::to_string(number)) {}

  Kind kind() const { return kind_; }
  const std::string& text() const { return text_; }
  bool operator==(const CsvValue&) const = default;

 private:
  Kind kind_;
  std::string text_;
};

// Text as it came (an ID field, a file name, a word), or a number the
// caller formatted ("72.5", "-0.1234"; empty for none).
inline CsvValue csv_text(std::string text) { return {CsvValue::Kind::kText, std::move(text)}; }
inline CsvValue csv_number(std::string text) { return {CsvValue::Kind::kNumber, std::move(text)}; }

// A field as it stands in the file: printable ASCII, a text that a
// spreadsheet would run behind an apostrophe, quoted where needed.
std::string csv_field(const CsvValue& value);

// The text a field of these files held, the apostrophe written in front of
// a text that a spreadsheet would run taken away again; any other field as
// it stands. For a reader of the unquoted field values.
std::string csv_unescaped(std::string_view value);

// One record: the fields joined by commas, ended by CR LF.
std::string csv_record(const std::vector<CsvValue>& fields);

class CsvTable {
 public:
  // The header's names are text.
  explicit CsvTable(std::vector<std::string> header);

  // Adds a row; throws std::invalid_argument when it does not hold one field
  // per header column, since such a file would not read back.
  void add_row(std::vector<CsvValue> fields);

  const std::vector<std::string>& header() const { return header_; }
  const std::vector<std::vector<CsvValue>>& rows() const { return rows_; }

  // The file's bytes, CR LF line ends included. Write them as they stand:
  // a writer that turns each '\n' into CR LF would double the CR.
  std::string text() const;

 private:
  std::vector<std::string> header_;
  std::vector<std::vector<CsvValue>> rows_;
};

}  // namespace tal
