// Files written beside the reports (spreadsheets and pictures): each is
// replaced whole or not at all with the report it goes with. The reports
// are what a contest needs, so a name that cannot take the file (a folder,
// a link, a read-only file) stops nothing: the screen names it and says
// why, and an older copy stays as it was.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "common/console/console.h"
#include "common/files/file_set.h"
#include "common/text/text_blocks.h"

namespace tal {

// Writes the bytes as they stand; true when the file was written, false
// after the notice on the screen.
bool write_beside_reports(Console& console, const std::filesystem::path& path, std::string_view bytes,
                          FileSystem& files = system_files());

// The same as one file of the reports' set: a name that cannot take the
// file is passed over after the notice (false); once the file is in the
// set, a failure to write it (a full disk) fails the set, so that the
// reports and the files beside them are all old or all new.
bool write_beside_reports(Console& console, FileSet& set, const std::filesystem::path& path, std::string_view bytes);
bool write_beside_reports(Console& console, FileSet& set, const std::filesystem::path& path, const TextBlocks& text);

// The notice: a beep and "****** NAME NOT WRITTEN: reason ******" at column 18.
void show_file_not_written(Console& console, const std::string& name, const std::string& failure);

}  // namespace tal
