// What the other programs left in the working folder for the results page
// and the workbook: their spreadsheet files and their pictures, whichever
// exist.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/files/file_system.h"
#include "talreport/csv_file.h"

namespace tal::talreport {

// A file the page and the workbook draw on, and the program that makes it.
struct SourceFile {
  const char* name;
  const char* program;
};

// The spreadsheet files in the order of the workbook's sheets.
inline constexpr SourceFile kSheetFiles[] = {
    {"SCORES.CSV", "talveron"}, {"SCHOOLS.CSV", "talveron"},  {"AUDIT.CSV", "talveron"},
    {"TEST.CSV", "talitems"},   {"ITEMS.CSV", "talitems"},    {"OPTIONS.CSV", "talitems"},
    {"COPYINDEX.CSV", "talcheck"},
};
inline constexpr SourceFile kPictureFiles[] = {{"SCORES.SVG", "talitems"}, {"TEAMS.SVG", "talgraph"}};

// The program that makes a file of the lists above ("" for another name).
std::string maker_of(const std::string& name);

// The most bytes of a picture: the suite's pictures hold a few hundred
// kilobytes at the most.
inline constexpr std::uintmax_t kLargestPictureBytes = 16u * 1024 * 1024;

struct ContestFiles {
  std::map<std::string, CsvFile> sheets;        // by file name
  std::map<std::string, std::string> pictures;  // the SVG text by file name
  // Files that exist but could not be read, are no spreadsheet file or hold
  // more than a sheet, with the reason; they are left out like missing ones.
  std::map<std::string, std::string> unreadable;

  const CsvFile* sheet(const std::string& name) const;
  const std::string* picture(const std::string& name) const;
  bool empty() const { return sheets.empty() && pictures.empty(); }
};

// Checks every spreadsheet file of the lists above that the folder holds,
// and reads every picture.
ContestFiles read_contest_files(const std::filesystem::path& folder, FileSystem& disk = system_files());

// What the page says of a file with more rows than a sheet holds.
std::string cut_note(const std::string& name, const CsvFile& file);

// The findings for the run's summary: each file left out, and each one cut
// at a sheet's rows, with the reason.
std::vector<std::string> contest_file_notes(const ContestFiles& files);

}  // namespace tal::talreport
