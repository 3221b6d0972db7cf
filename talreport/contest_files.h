// What the other programs left in the working folder for the results page
// and the workbook: their spreadsheet files and their pictures, whichever
// exist.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/files/file_system.h"
#include "talreport/csv_text.h"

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

struct ContestFiles {
  std::map<std::string, CsvSheet> sheets;     // by file name
  std::map<std::string, std::string> pictures;  // the SVG text by file name
  // Files that exist but could not be read or are no spreadsheet file, with
  // the reason; they are left out like missing ones.
  std::map<std::string, std::string> unreadable;

  const CsvSheet* sheet(const std::string& name) const;
  const std::string* picture(const std::string& name) const;
  bool empty() const { return sheets.empty() && pictures.empty(); }
};

// Reads every file of the lists above that the folder holds.
ContestFiles read_contest_files(const std::filesystem::path& folder, FileSystem& disk = system_files());

}  // namespace tal::talreport
