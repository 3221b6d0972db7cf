// The menu program `tl`: shows the suite's programs and replaces itself
// with the one the operator chooses, found beside `tl` or else on PATH.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>

#include "common/hand_over.h"
#include "common/process_console.h"
#include "tl/menu.h"

namespace {

namespace fs = std::filesystem;

bool executable(const fs::path& path) {
  std::error_code error;
  return fs::is_regular_file(path, error) && access(path.c_str(), X_OK) == 0;
}

// Where the program is: beside this menu program first, then on PATH.
std::optional<fs::path> locate(const std::string& name) {
  std::error_code error;
  const fs::path self = fs::read_symlink("/proc/self/exe", error);
  if (!error && executable(self.parent_path() / name)) return self.parent_path() / name;
  const char* path = std::getenv("PATH");
  std::istringstream folders(path ? path : "");
  for (std::string folder; std::getline(folders, folder, ':');) {
    if (!folder.empty() && executable(fs::path(folder) / name)) return fs::path(folder) / name;
  }
  return std::nullopt;
}

}  // namespace

int main() {
  std::optional<std::string> choice;
  {
    auto console = tal::make_process_console();
    choice = tal::menu::choose_program(*console, [](const std::string& name) { return locate(name).has_value(); });
    if (!choice) {
      console->line();
      console->line("BYE");
    }
  }
  if (!choice) return 0;
  const auto program = locate(*choice);
  if (program) tal::replace_process(program->c_str());
  return 1;
}
