// The suite's practice files (its .DOC data files, and the folder of the
// practice contest's scanned answer sheets) and their copy into an
// operator's working folder.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "common/files/file_system.h"

namespace tal::menu {

// The folder of practice scans, the name the answer sheet program reads
// by default.
inline constexpr const char* kPracticeScansFolder = "SCANS";

// The names of the data files in the folder: every entry whose name ends in
// ".DOC" (any letter case) and that is not a folder, and the folder of
// practice scans (any letter case) when it is one, in name order.
std::vector<std::string> suite_file_names(const std::filesystem::path& data_folder,
                                          FileSystem& files = system_files());

// Whether the menu offers the practice files: the folder holds nothing but
// hidden entries (names beginning with a point). A folder with any file or
// folder of the operator's, a deck or a report, is left as it is, and once
// the files are copied the offer is not made again.
bool offer_applies(const std::filesystem::path& working_folder, FileSystem& files = system_files());

// The names of those files that the working folder does not hold, letter
// case ignored (TLSAMPLE.DOC is there when tlsample.doc is).
std::vector<std::string> missing_files(const std::vector<std::string>& names,
                                       const std::filesystem::path& working_folder,
                                       FileSystem& files = system_files());

// Copies the named files of the data folder that the working folder lacks,
// each written whole, and returns the names copied. A folder is made anew
// with copies of the regular files it holds. Nothing is overwritten. On a
// failure the files and folders copied so far are removed again, so the
// folder is as it was, and FileError names the file and the reason.
std::vector<std::string> copy_missing_files(const std::filesystem::path& data_folder,
                                            const std::vector<std::string>& names,
                                            const std::filesystem::path& working_folder,
                                            FileSystem& files = system_files());

}  // namespace tal::menu
