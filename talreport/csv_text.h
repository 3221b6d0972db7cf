// The spreadsheet files the other programs write, read back: a header row
// and rows of as many fields, quoted fields with their quotes doubled,
// records ended by CR LF (or LF alone). Values are kept as the text the
// file holds, so what is shown agrees with the reports character for
// character; columns are found by their header name, so a file with more
// columns than expected reads as well.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tal::talreport {

struct CsvSheet {
  std::vector<std::string> header;
  std::vector<std::vector<std::string>> rows;

  // The column of a header name, or nothing when the file has none.
  std::optional<std::size_t> column(std::string_view name) const;
  // The row's value in the named column; empty when the column is missing.
  std::string value(const std::vector<std::string>& row, std::string_view name) const;
};

// The file's content, or nothing when it is no such file: no header, an
// unclosed quote, or a row whose field count differs from the header's.
std::optional<CsvSheet> parse_csv(std::string_view bytes);

}  // namespace tal::talreport
