#include "tl/data_folder.h"

#include "common/program_search.h"

// Both paths come from the build: where the data files are installed,
// relative to the programs' folder, and the source tree's data folder.
#if !defined(TAL_DATA_FROM_PROGRAMS) || !defined(TAL_BUILT_IN_DATA)
#error "The build names the data folders (TAL_DATA_FROM_PROGRAMS, TAL_BUILT_IN_DATA)."
#endif

namespace tal::menu {

namespace fs = std::filesystem;

namespace {

bool is_folder(const fs::path& path) {
  std::error_code error;
  return fs::is_directory(path, error);
}

}  // namespace

std::optional<fs::path> find_data_folder(const fs::path& program_folder, const fs::path& from_programs,
                                         const fs::path& built_in) {
  if (!program_folder.empty()) {
    const fs::path installed = (program_folder / from_programs).lexically_normal();
    if (is_folder(installed)) return installed;
  }
  if (!built_in.empty() && is_folder(built_in)) return built_in;
  return std::nullopt;
}

std::optional<fs::path> find_data_folder() {
  return find_data_folder(own_program_folder(), TAL_DATA_FROM_PROGRAMS, TAL_BUILT_IN_DATA);
}

}  // namespace tal::menu
