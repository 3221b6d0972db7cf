#include "talreport/csv_text.h"

#include "common/files/csv.h"

namespace tal::talreport {

bool CsvRecords::at_end() {
  while (!ended_ && at_ >= block_.size()) {
    at_ = 0;
    block_ = {};
    if (!next_block_(block_)) ended_ = true;
  }
  return ended_;
}

bool CsvRecords::next_byte(char& c) {
  if (at_end()) return false;
  c = block_[at_++];
  return true;
}

CsvRecords::Read CsvRecords::next(std::vector<std::string>& fields) {
  if (at_end()) return Read::kEnd;
  std::size_t count = 1;
  const auto field = [&]() -> std::string& {
    if (fields.size() < count) fields.resize(count);
    return fields[count - 1];
  };
  field().clear();
  bool quoted = false;            // inside a quoted field
  bool field_was_quoted = false;  // the field began with a quote
  bool after_cr = false;          // a CR that may begin a CR LF
  // The record is complete: an empty line at the very end is none.
  // A text the suite wrote behind an apostrophe, for the spreadsheets'
  // sake, is given as the text it is.
  const auto ended = [&] {
    fields.resize(count);
    if (count == 1 && fields[0].empty() && at_end()) return Read::kEnd;
    for (std::string& value : fields) value = csv_unescaped(value);
    return Read::kRecord;
  };
  char c = 0;
  while (next_byte(c)) {
    if (after_cr) {
      after_cr = false;
      if (c == '\n') return ended();
      // A CR alone is text, which may not follow a closing quote.
      if (field_was_quoted) return Read::kMalformed;
      field() += '\r';
    }
    if (quoted) {
      if (c != '"') {
        field() += c;
      } else if (!at_end() && block_[at_] == '"') {
        field() += '"';
        ++at_;
      } else {
        quoted = false;
      }
      continue;
    }
    if (c == '"' && field().empty() && !field_was_quoted) {
      quoted = field_was_quoted = true;
    } else if (c == ',') {
      ++count;
      field().clear();
      field_was_quoted = false;
    } else if (c == '\n') {
      return ended();
    } else if (c == '\r') {
      after_cr = true;
    } else if (field_was_quoted) {
      return Read::kMalformed;
    } else {
      field() += c;
    }
  }
  if (quoted) return Read::kMalformed;
  if (after_cr) {
    if (field_was_quoted) return Read::kMalformed;
    field() += '\r';
  }
  return ended();
}

}  // namespace tal::talreport
