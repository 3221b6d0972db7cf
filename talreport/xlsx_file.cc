/*
 * Writes a described workbook through libxlsxwriter to a scratch file in the temporary folder and
 * returns that file's bytes. xlsx_bytes opens the workbook, makes the two formats that the sheets
 * share and has write_sheet fill each sheet. The library puts the file together on closing, so the
 * bytes are read only after that has succeeded. Library errors leave as FileError.
 */
#include "talreport/xlsx_file.h"

#include <stdlib.h>
#include <unistd.h>
#include <xlsxwriter.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "common/files/text_file.h"

namespace tal::talreport {

namespace {

// A scratch file of a unique name, removed when it goes out of scope.
class ScratchFile {
 public:
  ScratchFile() {
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::temp_directory_path(error);
    std::string name = ((error ? std::filesystem::path("/tmp") : folder) / "talreport-XXXXXX.xlsx").string();
    // mkstemps creates the file and replaces the six X in place, so it needs a writable buffer; 5
    // is the length of ".xlsx".
    const int fd = mkstemps(name.data(), 5);
    if (fd < 0) throw FileError("cannot write " + std::string(kWorkbookFile) + ": no scratch file in the temporary folder");
    // Only the name is kept, as the library opens the file by itself.
    close(fd);
    path_ = name;
  }
  // A copy would remove the file while the other object still names it.
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;
  ~ScratchFile() {
    std::error_code ignored;
    // The form with an error code does not throw on a failed removal, which matters in a
    // destructor.
    std::filesystem::remove(path_, ignored);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

[[noreturn]] void fail(lxw_error error) {
  throw FileError("cannot write " + std::string(kWorkbookFile) + ": " + lxw_strerror(error));
}

void check(lxw_error error) {
  if (error != LXW_NO_ERROR) fail(error);
}

void write_sheet(lxw_workbook* workbook, const Sheet& sheet, lxw_format* bold, lxw_format* text) {
  lxw_worksheet* worksheet = workbook_add_worksheet(workbook, sheet.name.c_str());
  if (!worksheet) fail(LXW_ERROR_SHEETNAME_ALREADY_USED);
  for (std::size_t c = 0; c < sheet.header.size(); ++c) {
    const auto column = static_cast<lxw_col_t>(c);
    check(worksheet_write_string(worksheet, 0, column, sheet.header[c].c_str(), bold));
    check(worksheet_set_column(worksheet, column, column, sheet.widths[c], nullptr));
  }
  for (std::size_t r = 0; r < sheet.rows.size(); ++r) {
    // Row 0 is the header, so the first data row goes to row 1.
    const auto row = static_cast<lxw_row_t>(r + 1);
    for (std::size_t c = 0; c < sheet.rows[r].size(); ++c) {
      const Cell& cell = sheet.rows[r][c];
      const auto column = static_cast<lxw_col_t>(c);
      // Empty cells match neither branch and are not written.
      if (cell.kind == Cell::Kind::kNumber) {
        check(worksheet_write_number(worksheet, row, column, cell.number, nullptr));
      } else if (cell.kind == Cell::Kind::kText) {
        check(worksheet_write_string(worksheet, row, column, cell.text.c_str(), text));
      }
    }
  }
  // Freezes the one row above row 1 and no column.
  worksheet_freeze_panes(worksheet, 1, 0);
}

}  // namespace

std::string xlsx_bytes(const Workbook& book) {
  const ScratchFile scratch;
  lxw_workbook_options options{};
  options.constant_memory = LXW_FALSE;
  options.tmpdir = nullptr;
  lxw_workbook* workbook = workbook_new_opt(scratch.path().c_str(), &options);
  if (!workbook) fail(LXW_ERROR_CREATING_XLSX_FILE);
  lxw_format* bold = workbook_add_format(workbook);
  format_set_bold(bold);
  lxw_format* text = workbook_add_format(workbook);
  // "@" is the spreadsheet's text format.
  format_set_num_format(text, "@");
  try {
    if (book.sheets.empty()) workbook_add_worksheet(workbook, nullptr);
    for (const Sheet& sheet : book.sheets) write_sheet(workbook, sheet, bold, text);
  } catch (...) {
    // Closing also frees the workbook, so it is needed on this path too; its result is dropped in
    // favour of the first error.
    workbook_close(workbook);
    throw;
  }
  // Stands outside the try block, so that a failed close is not followed by a second one on a
  // freed workbook.
  check(workbook_close(workbook));
  return read_bytes(scratch.path());
}

}  // namespace tal::talreport
