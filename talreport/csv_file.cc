#include "talreport/csv_file.h"

#include <algorithm>

#include "common/files/line_reader.h"
#include "common/files/text_file.h"
#include "talreport/cell_value.h"
#include "talreport/csv_text.h"

namespace tal::talreport {

namespace fs = std::filesystem;

namespace {

std::string fields(std::size_t count) { return std::to_string(count) + (count == 1 ? " field" : " fields"); }

bool same_file(const FileStatus& a, const FileStatus& b) {
  return a.kind == b.kind && a.size == b.size && a.modified == b.modified;
}

}  // namespace

// Where the bytes come from: a file of the folder as it was when checked,
// or bytes in memory.
struct CsvFile::Source {
  fs::path path;
  FileSystem* files = nullptr;
  FileStatus checked;
  std::string bytes;

  std::string name() const { return path.filename().string(); }

  [[noreturn]] void changed() const {
    throw FileError("cannot read " + name() + ": it changed while talreport read it; start talreport again");
  }

  FileStatus status_now() const {
    try {
      return files->target_status(path);
    } catch (const FileSystemError& error) {
      throw FileError("cannot read " + name() + ": " + error.what(), error.missing());
    }
  }

  // Reads the records with `read`, which returns false when they ended
  // before it had all it wanted.
  void read(const std::function<bool(CsvRecords&)>& read_records) const {
    if (files == nullptr) {
      bool given = false;
      CsvRecords records([&](std::string_view& block) {
        if (given) return false;
        given = true;
        block = bytes;
        return true;
      });
      if (!read_records(records)) changed();
      return;
    }
    if (!same_file(status_now(), checked)) changed();
    LineReader reader(path, kLargestTextBytes, EmptyLinesAtEnd::kKept, *files);
    CsvRecords records([&reader](std::string_view& block) { return reader.next_block(block); });
    const bool whole = read_records(records);
    if (reader.state() != LineReader::State::kReading && reader.state() != LineReader::State::kEnded) {
      throw FileError("cannot read " + name() + ": " + reader.error(),
                      reader.state() == LineReader::State::kNotFound);
    }
    if (!whole || !same_file(status_now(), checked)) changed();
  }
};

std::variant<CsvFile, std::string> CsvFile::check(const fs::path& path, FileSystem& files) {
  auto source = std::make_shared<Source>();
  source->path = path;
  source->files = &files;
  source->checked = source->status_now();
  // A device or a pipe is not even opened.
  if (source->checked.kind != FileKind::kRegular) {
    throw FileError("cannot read " + source->name() + ": Not a regular file");
  }
  return checked(std::move(source));
}

std::variant<CsvFile, std::string> CsvFile::check(std::string bytes) {
  auto source = std::make_shared<Source>();
  source->bytes = std::move(bytes);
  return checked(std::move(source));
}

std::variant<CsvFile, std::string> CsvFile::checked(std::shared_ptr<const Source> source) {
  CsvFile file;
  std::string left_out;
  const std::string kNoSuchFile = "not a spreadsheet file of the suite";
  source->read([&](CsvRecords& records) {
    Row row;
    const CsvRecords::Read first = records.next(row);
    if (first != CsvRecords::Read::kRecord || (row.size() == 1 && row.front().empty())) {
      left_out = kNoSuchFile + (first == CsvRecords::Read::kMalformed ? ": a quote out of place in its header"
                                                                       : ": no header");
      return true;
    }
    if (row.size() > kSheetColumns) {
      left_out = std::to_string(row.size()) + " columns, more than a sheet holds (" + std::to_string(kSheetColumns) +
                 ")";
      return true;
    }
    file.header_ = row;
    for (const std::string& name : row) file.longest_.push_back(name.size());
    file.zero_led_.assign(row.size(), false);
    for (;;) {
      const CsvRecords::Read read = records.next(row);
      if (read == CsvRecords::Read::kEnd) break;
      const std::string record = "record " + std::to_string(file.rows_in_file_ + 2);
      if (read == CsvRecords::Read::kMalformed) {
        left_out = kNoSuchFile + ": a quote out of place in " + record;
        return true;
      }
      if (row.size() != file.header_.size()) {
        left_out = kNoSuchFile + ": " + record + " has " + fields(row.size()) + ", the header " +
                   std::to_string(file.header_.size());
        return true;
      }
      if (++file.rows_in_file_ > kSheetRows) continue;
      for (std::size_t i = 0; i < row.size(); ++i) {
        file.longest_[i] = std::max(file.longest_[i], row[i].size());
        if (!file.zero_led_[i] && has_leading_zero(row[i])) file.zero_led_[i] = true;
      }
    }
    return true;
  });
  if (!left_out.empty()) return left_out;
  const std::size_t longest = *std::max_element(file.longest_.begin(), file.longest_.end());
  if (longest > kCellCharacters) {
    return "a value of " + std::to_string(longest) + " characters, more than a cell holds (" +
           std::to_string(kCellCharacters) + ")";
  }
  file.source_ = std::move(source);
  return file;
}

std::optional<std::size_t> CsvFile::column(std::string_view name) const {
  for (std::size_t i = 0; i < header_.size(); ++i) {
    if (header_[i] == name) return i;
  }
  return std::nullopt;
}

void CsvFile::each_row(const std::function<void(const Row&)>& take) const {
  const std::size_t wanted = rows();
  source_->read([&](CsvRecords& records) {
    Row row;
    if (records.next(row) != CsvRecords::Read::kRecord || row != header_) return false;
    for (std::size_t n = 0; n < wanted; ++n) {
      if (records.next(row) != CsvRecords::Read::kRecord || row.size() != header_.size()) return false;
      take(row);
    }
    return true;
  });
}

}  // namespace tal::talreport
