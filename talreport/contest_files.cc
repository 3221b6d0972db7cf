/*
 * Collects the suite's files from one folder into maps keyed by file name, spreadsheets first and
 * pictures second. Each path yields its bytes or nothing; spreadsheets are parsed too, while
 * pictures are kept as they are. A FileError or a failed parse is noted with its reason and the
 * loop goes on, so one bad file does not cost the others.
 */
#include "talreport/contest_files.h"

#include <system_error>

#include "common/files/text_file.h"

namespace tal::talreport {

namespace {

// The file's bytes, or nothing when there is no such file; a file that
// exists and cannot be read goes into `unreadable` with the reason.
std::optional<std::string> bytes_of(const std::filesystem::path& path, ContestFiles& files, FileSystem& disk) {
  std::error_code error;
  // The link itself is tested, not its target: a dangling link goes on to the read instead of
  // counting as missing.
  if (!std::filesystem::exists(std::filesystem::symlink_status(path, error))) return std::nullopt;
  try {
    return read_bytes(path, kLargestTextBytes, disk);
  } catch (const FileError& failure) {
    files.unreadable[path.filename().string()] = failure.what();
    return std::nullopt;
  }
}

}  // namespace

std::string maker_of(const std::string& name) {
  for (const SourceFile& file : kSheetFiles) {
    if (name == file.name) return file.program;
  }
  for (const SourceFile& file : kPictureFiles) {
    if (name == file.name) return file.program;
  }
  return "";
}

// The pointer leads into the map, so it holds only while this object and the entry live.
const CsvSheet* ContestFiles::sheet(const std::string& name) const {
  const auto found = sheets.find(name);
  return found == sheets.end() ? nullptr : &found->second;
}

const std::string* ContestFiles::picture(const std::string& name) const {
  const auto found = pictures.find(name);
  return found == pictures.end() ? nullptr : &found->second;
}

ContestFiles read_contest_files(const std::filesystem::path& folder, FileSystem& disk) {
  ContestFiles files;
  for (const SourceFile& file : kSheetFiles) {
    const auto bytes = bytes_of(folder / file.name, files, disk);
    if (!bytes) continue;
    auto sheet = parse_csv(*bytes);
    if (sheet) {
      files.sheets.emplace(file.name, std::move(*sheet));
    } else {
      files.unreadable[file.name] = "not a spreadsheet file of the suite";
    }
  }
  for (const SourceFile& file : kPictureFiles) {
    auto bytes = bytes_of(folder / file.name, files, disk);
    if (bytes) files.pictures.emplace(file.name, std::move(*bytes));
  }
  return files;
}

}  // namespace tal::talreport
