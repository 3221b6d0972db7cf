#include "talreport/contest_files.h"

#include <system_error>

#include "common/files/text_file.h"

namespace tal::talreport {

namespace {

// Whether the name is taken, even by a link that leads nowhere: such a
// file is read and fails with the reason, rather than taken for missing.
bool named(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

// A count with its thousands set apart: 1,048,575.
std::string grouped(std::uintmax_t count) {
  std::string digits = std::to_string(count);
  for (std::size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, ",");
  return digits;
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

const CsvFile* ContestFiles::sheet(const std::string& name) const {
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
    if (!named(folder / file.name)) continue;
    try {
      auto checked = CsvFile::check(folder / file.name, disk);
      if (auto* sheet = std::get_if<CsvFile>(&checked)) {
        files.sheets.emplace(file.name, std::move(*sheet));
      } else {
        files.unreadable[file.name] = std::get<std::string>(checked);
      }
    } catch (const FileError& failure) {
      files.unreadable[file.name] = failure.what();
    }
  }
  for (const SourceFile& file : kPictureFiles) {
    if (!named(folder / file.name)) continue;
    try {
      files.pictures.emplace(file.name, read_bytes(folder / file.name, kLargestPictureBytes, disk));
    } catch (const FileError& failure) {
      files.unreadable[file.name] = failure.what();
    }
  }
  return files;
}

std::string cut_note(const std::string& name, const CsvFile& file) {
  return name + " holds " + grouped(file.rows_in_file()) + " rows: this page and the workbook show the first " +
         grouped(file.rows()) + ", as many as a sheet holds.";
}

std::vector<std::string> contest_file_notes(const ContestFiles& files) {
  std::vector<std::string> notes;
  for (const auto& [name, reason] : files.unreadable) notes.push_back(name + " left out: " + reason);
  for (const auto& [name, file] : files.sheets) {
    if (file.cut()) {
      notes.push_back(name + ": " + std::to_string(file.rows()) + " of " + std::to_string(file.rows_in_file()) +
                      " rows taken, a sheet's most");
    }
  }
  return notes;
}

}  // namespace tal::talreport
