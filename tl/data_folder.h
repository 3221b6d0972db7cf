// Where the menu program finds the suite's data files (the practice decks
// and the graph templates): an installed copy keeps them in a folder of its
// own beside the programs' folder, a build uses the source tree's data/.
#pragma once

#include <filesystem>
#include <optional>

namespace tal::menu {

// The first folder that exists of `program_folder / from_programs` (the
// installed layout) and `built_in`; nothing when neither does. An empty
// program folder (it could not be told) or built-in path is passed over.
std::optional<std::filesystem::path> find_data_folder(const std::filesystem::path& program_folder,
                                                      const std::filesystem::path& from_programs,
                                                      const std::filesystem::path& built_in);

// The same for this process: beside its own executable's folder as
// installed, else the data folder of the tree it was built from.
std::optional<std::filesystem::path> find_data_folder();

}  // namespace tal::menu
