/*
 * Chooses in two steps: find_data_folder() settles which data folder exists, if any, and
 * folder_holding() then decides for each file name between that folder and the working one.
 */
#include "common/program/data_folder.h"

#include "common/program/program_search.h"
#include "common/files/text_file.h"

// Both paths come from the build: where the data files are installed,
// relative to the programs' folder, and the source tree's data folder.
#if !defined(TAL_DATA_FROM_PROGRAMS) || !defined(TAL_BUILT_IN_DATA)
#error "The build names the data folders (TAL_DATA_FROM_PROGRAMS, TAL_BUILT_IN_DATA)."
#endif

namespace tal {

namespace fs = std::filesystem;

namespace {

// With the error code given, a path that cannot be looked at counts as no folder instead of
// throwing.
bool is_folder(const fs::path& path) {
  std::error_code error;
  return fs::is_directory(path, error);
}

bool holds_file(FileSystem& files, const fs::path& folder, const std::string& name) {
  return file_exists(files, typed_file(folder, name, files));
}

}  // namespace

std::optional<fs::path> find_data_folder(const fs::path& program_folder, const fs::path& from_programs,
                                         const fs::path& built_in) {
  if (!program_folder.empty()) {
    // Resolves ".." by the text alone: /opt/bin with ../share/talveron gives /opt/share/talveron,
    // whether or not /opt/bin is a link.
    const fs::path installed = (program_folder / from_programs).lexically_normal();
    if (is_folder(installed)) return installed;
  }
  if (!built_in.empty() && is_folder(built_in)) return built_in;
  return std::nullopt;
}

std::optional<fs::path> find_data_folder() {
  return find_data_folder(own_program_folder(), TAL_DATA_FROM_PROGRAMS, TAL_BUILT_IN_DATA);
}

fs::path folder_holding(const std::string& name, const fs::path& working_folder,
                        const std::optional<fs::path>& data_folder, FileSystem& files) {
  // The order matters: `data_folder` is tested before it is read, and it is returned only when it
  // holds the file and the working folder does not.
  if (holds_file(files, working_folder, name) || !data_folder || !holds_file(files, *data_folder, name)) {
    return working_folder;
  }
  return *data_folder;
}

}  // namespace tal
