#include "talreport/xlsx_file.h"

#include <ctime>

#include <xlsxwriter.h>

#include <cerrno>
#include <limits>
#include <string>
#include <utility>

#include "common/files/line_reader.h"
#include "common/files/temporary_files.h"
#include "common/files/text_file.h"
#include "common/files/unfinished_writes.h"
#include "talreport/shown_text.h"
#include "talreport/workbook.h"

namespace tal::talreport {

namespace fs = std::filesystem;

namespace {

// The workbook reaches the set in pieces of about this many bytes.
constexpr std::size_t kPieceBytes = 4u << 20;
// Beyond this many cells a sheet's XML may pass the 4 GiB that a plain zip
// entry holds: the workbook then takes the zip's 64-bit extension.
constexpr std::uintmax_t kCellsOfPlainZip = 16'000'000;

[[noreturn]] void fail(const std::string& reason) {
  throw FileError("cannot write " + std::string(kWorkbookFile) + ": " + reason);
}

void check(lxw_error error) {
  if (error != LXW_NO_ERROR) fail(lxw_strerror(error));
}

// The library's file: a temporary file of the suite beside the workbook,
// removed when it goes out of scope, and by an ending signal before.
class WorkbookTemporary {
 public:
  WorkbookTemporary(FileSystem& files, const fs::path& target) : files_(files) {
    for (int attempt = 0; attempt < 100; ++attempt) {
      name_ = temporary_name(target).string();
      // Known to the signals before it exists, so that none comes between.
      slot_ = register_temporary(name_.c_str());
      if (slot_ < 0) fail("too many files are being written at once");
      int fd = -1;
      try {
        fd = files_.create_exclusive(name_, 0600);
      } catch (const FileSystemError& error) {
        unregister_temporary(std::exchange(slot_, -1));
        if (error.number() != EEXIST) fail(error.what());
        continue;
      }
      try {
        files_.close(fd);
        return;
      } catch (const FileSystemError& error) {
        remove();
        fail(error.what());
      }
    }
    fail("no free temporary name");
  }
  WorkbookTemporary(const WorkbookTemporary&) = delete;
  WorkbookTemporary& operator=(const WorkbookTemporary&) = delete;
  ~WorkbookTemporary() { remove(); }
  const std::string& name() const { return name_; }

 private:
  void remove() noexcept {
    if (slot_ < 0) return;
    try {
      files_.unlink(name_);
    } catch (const FileSystemError&) {
      // Gone already, or the next start's sweep takes it.
    }
    unregister_temporary(std::exchange(slot_, -1));
  }

  FileSystem& files_;
  std::string name_;
  int slot_ = -1;
};

struct Formats {
  lxw_format* bold;
  lxw_format* text;
};

void write_sheet(lxw_workbook* workbook, const std::string& file_name, const CsvFile& csv, const Formats& formats) {
  const SheetLayout layout = sheet_layout(file_name, csv);
  lxw_worksheet* worksheet = [&] {
    const EndingSignalsHeld held;  // while the library's scratch file is made and unlinked
    return workbook_add_worksheet(workbook, layout.name.c_str());
  }();
  if (!worksheet) fail(lxw_strerror(LXW_ERROR_SHEETNAME_ALREADY_USED));
  // Columns and panes first: rows go to the library's scratch file as
  // they are written.
  for (std::size_t c = 0; c < layout.widths.size(); ++c) {
    const auto column = static_cast<lxw_col_t>(c);
    check(worksheet_set_column(worksheet, column, column, layout.widths[c], nullptr));
  }
  worksheet_freeze_panes(worksheet, 1, 0);
  for (std::size_t c = 0; c < csv.header().size(); ++c) {
    check(worksheet_write_string(worksheet, 0, static_cast<lxw_col_t>(c), shown_text(csv.header()[c]).c_str(),
                                 formats.bold));
  }
  lxw_row_t row = 0;
  csv.each_row([&](const CsvFile::Row& values) {
    ++row;
    for (std::size_t c = 0; c < values.size(); ++c) {
      const Cell cell = cell_of(values[c], layout.as_text[c]);
      const auto column = static_cast<lxw_col_t>(c);
      if (cell.kind == Cell::Kind::kNumber) {
        check(worksheet_write_number(worksheet, row, column, cell.number, nullptr));
      } else if (cell.kind == Cell::Kind::kText) {
        check(worksheet_write_string(worksheet, row, column, cell.text.c_str(), formats.text));
      }
    }
  });
}

bool needs_zip64(const ContestFiles& files) {
  for (const auto& [name, csv] : files.sheets) {
    if (static_cast<std::uintmax_t>(csv.rows()) * csv.header().size() > kCellsOfPlainZip) return true;
  }
  return false;
}

// The workbook into the named file.
// The clock's reading (the local time) as the library takes it: seconds
// since 1970.
time_t library_time(const DateTime& at) {
  std::tm parts{};
  parts.tm_year = at.year - 1900;
  parts.tm_mon = at.month - 1;
  parts.tm_mday = at.day;
  parts.tm_hour = at.hour;
  parts.tm_min = at.minute;
  parts.tm_sec = at.second;
  parts.tm_isdst = -1;
  return std::mktime(&parts);
}

void write_workbook(const std::string& name, const fs::path& folder, const ContestFiles& files, const DateTime& made) {
  std::string scratch_folder = folder.empty() ? std::string(".") : folder.string();
  lxw_workbook_options options{};
  options.constant_memory = LXW_TRUE;
  options.tmpdir = scratch_folder.data();
  options.use_zip64 = needs_zip64(files) ? LXW_TRUE : LXW_FALSE;
  lxw_workbook* workbook = workbook_new_opt(name.c_str(), &options);
  if (!workbook) fail(lxw_strerror(LXW_ERROR_CREATING_XLSX_FILE));
  lxw_doc_properties properties{};
  properties.created = library_time(made);
  workbook_set_properties(workbook, &properties);
  const Formats formats{workbook_add_format(workbook), workbook_add_format(workbook)};
  format_set_bold(formats.bold);
  format_set_num_format(formats.text, "@");
  try {
    if (files.sheets.empty()) {
      const EndingSignalsHeld held;
      workbook_add_worksheet(workbook, nullptr);
    }
    for (const SourceFile& file : kSheetFiles) {
      if (const CsvFile* csv = files.sheet(file.name)) write_sheet(workbook, file.name, *csv, formats);
    }
  } catch (...) {
    const EndingSignalsHeld held;
    workbook_close(workbook);
    throw;
  }
  // The library makes and unlinks a scratch file for every part of the
  // workbook as it packs them: an ending signal in between would leave one
  // in the folder, so the signals wait for the packing.
  const EndingSignalsHeld held;
  check(workbook_close(workbook));
}

// The file's bytes into the set as `path`, a piece at a time.
void copy_into(FileSet& set, const fs::path& path, const std::string& name) {
  LineReader reader(name, std::numeric_limits<std::uintmax_t>::max(), EmptyLinesAtEnd::kKept, set.files());
  set.write(path, WriteMode::kReplace, std::string_view());
  std::string piece;
  for (std::string_view block; reader.next_block(block);) {
    piece += block;
    if (piece.size() < kPieceBytes) continue;
    set.write(path, WriteMode::kAppend, piece);
    piece.clear();
  }
  if (reader.state() != LineReader::State::kEnded) {
    set.drop();
    fail(reader.error());
  }
  set.write(path, WriteMode::kAppend, piece);
}

}  // namespace

void add_workbook(FileSet& set, const fs::path& path, const ContestFiles& files, const DateTime& made) {
  try {
    const WorkbookTemporary temporary(set.files(), path);
    write_workbook(temporary.name(), path.parent_path(), files, made);
    copy_into(set, path, temporary.name());
  } catch (const FileError&) {
    set.drop();
    throw;
  }
}

}  // namespace tal::talreport
