// Where a program of the suite is found: beside the running program first
// (the suite's programs are installed together), then in the folders of
// PATH. The menu program finds the programs so, and they find the menu.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace tal {

// The program found in `beside` or else in the folders of `path_list` (a
// colon-separated list; empty entries are skipped, so the current folder is
// searched only when the list names it). Only executable regular files count.
std::optional<std::filesystem::path> find_program(const std::string& name, const std::filesystem::path& beside,
                                                  const std::string& path_list);

// The folder that holds this process's executable; empty when it cannot be
// told.
std::filesystem::path own_program_folder();

// The same for this process: beside its own executable, then on PATH.
std::optional<std::filesystem::path> find_program(const std::string& name);

}  // namespace tal
