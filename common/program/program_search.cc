/*
 * Looks for an executable in one preferred folder, then through a colon-separated list in order,
 * and returns the first match or nothing. The one-argument form supplies this process's own folder
 * and PATH.
 */
#include "common/program/program_search.h"

#include <unistd.h>

#include <cstdlib>
#include <sstream>

namespace tal {

namespace fs = std::filesystem;

namespace {

bool executable(const fs::path& path) {
  std::error_code error;
  // A folder can carry execute permission too, so access() alone is not enough. The error code
  // makes a missing path count as false instead of throwing.
  return fs::is_regular_file(path, error) && access(path.c_str(), X_OK) == 0;
}

}  // namespace

fs::path own_program_folder() {
  std::error_code error;
  const fs::path self = fs::read_symlink("/proc/self/exe", error);
  return error ? fs::path() : self.parent_path();
}

std::optional<fs::path> find_program(const std::string& name, const fs::path& beside, const std::string& path_list) {
  // With an empty `beside`, the joined path would be the bare name, which is looked up in the
  // current folder.
  if (!beside.empty() && executable(beside / name)) return beside / name;
  std::istringstream folders(path_list);
  for (std::string folder; std::getline(folders, folder, ':');) {
    if (!folder.empty() && executable(fs::path(folder) / name)) return fs::path(folder) / name;
  }
  return std::nullopt;
}

std::optional<fs::path> find_program(const std::string& name) {
  const char* path = std::getenv("PATH");
  return find_program(name, own_program_folder(), path ? path : "");
}

}  // namespace tal
