// Where the suite's programs find its data files (the practice decks and
// the graph templates): an installed copy keeps them in a folder of its own
// beside the programs' folder, a build uses the source tree's data/.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "common/files/file_system.h"

namespace tal {

// The first folder that exists of `program_folder / from_programs` (the
// installed layout) and `built_in`; nothing when neither does. An empty
// program folder (it could not be told) or built-in path is passed over.
std::optional<std::filesystem::path> find_data_folder(const std::filesystem::path& program_folder,
                                                      const std::filesystem::path& from_programs,
                                                      const std::filesystem::path& built_in);

// The same for this process: beside its own executable's folder as
// installed, else the data folder of the tree it was built from.
std::optional<std::filesystem::path> find_data_folder();

// The folder to read one of the suite's data files from: the working folder
// when it holds a file of that name (its letter case ignored), so that the
// operator's own copy wins; else the data folder when it holds one; else the
// working folder, where the file is then missing.
std::filesystem::path folder_holding(const std::string& name, const std::filesystem::path& working_folder,
                                     const std::optional<std::filesystem::path>& data_folder,
                                     FileSystem& files = system_files());

}  // namespace tal
