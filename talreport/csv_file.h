// A spreadsheet file of the folder as the page and the workbook take it:
// checked whole once, and then read again from the start, a record at a
// time, for every table and sheet made of it, so that a file of any length
// within the suite's limit costs no more memory than its longest record.
//
// A sheet of the workbook holds at most kSheetRows rows below its header,
// kSheetColumns columns and kCellCharacters characters a cell: the rows
// beyond the first kSheetRows are left out of the page and the workbook
// alike (rows_in_file() tells how many there were), and a file with more
// columns or a longer value is left out whole, with the reason.
//
// A file that another program replaces between two reads would give the
// page and the workbook different rows: every read after the check makes
// sure that the file is still the one checked (its length and the time it
// was last changed) and throws FileError when it is not.
#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "common/files/file_system.h"

namespace tal::talreport {

inline constexpr std::size_t kSheetRows = 1'048'575;
inline constexpr std::size_t kSheetColumns = 16'384;
inline constexpr std::size_t kCellCharacters = 32'767;

class CsvFile {
 public:
  using Row = std::vector<std::string>;

  // The file checked, or why it is left out (not a spreadsheet file of the
  // suite, more than a sheet holds). Throws FileError when it cannot be
  // read, runs past the suite's limit or changes while it is read.
  static std::variant<CsvFile, std::string> check(const std::filesystem::path& path, FileSystem& files);
  // The same for a file's bytes held in memory.
  static std::variant<CsvFile, std::string> check(std::string bytes);

  const std::vector<std::string>& header() const { return header_; }
  // The column of a header name, or nothing when the file has none.
  std::optional<std::size_t> column(std::string_view name) const;

  // The rows below the header that the file holds, and those taken.
  std::uintmax_t rows_in_file() const { return rows_in_file_; }
  std::size_t rows() const { return static_cast<std::size_t>(std::min<std::uintmax_t>(rows_in_file_, kSheetRows)); }
  bool cut() const { return rows_in_file_ > kSheetRows; }

  // Per column: the most characters of the header and of a value taken,
  // and whether a value taken has a leading zero ("027").
  const std::vector<std::size_t>& longest() const { return longest_; }
  const std::vector<bool>& zero_led() const { return zero_led_; }

  // Calls `take` with every row taken, in the file's order, read again.
  // Throws FileError when the file cannot be read again or is no longer
  // the one checked.
  void each_row(const std::function<void(const Row&)>& take) const;

 private:
  struct Source;
  CsvFile() = default;
  static std::variant<CsvFile, std::string> checked(std::shared_ptr<const Source> source);

  std::shared_ptr<const Source> source_;
  std::vector<std::string> header_;
  std::uintmax_t rows_in_file_ = 0;
  std::vector<std::size_t> longest_;
  std::vector<bool> zero_led_;
};

}  // namespace tal::talreport
